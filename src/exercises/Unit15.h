#pragma once
#include <QWidget>

namespace Ui {
class TForm15;
}

class TForm15 : public QWidget {
    Q_OBJECT
public:
    TForm15();
    ~TForm15() override;

private:
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button1Click();

    Ui::TForm15* ui;
};

extern TForm15* Form15;
