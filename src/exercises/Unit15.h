/*
 * A window whose four radio buttons each set a point size for one sample label, with a button to
 * Form1.
 */
#pragma once
#include <QWidget>

#include <memory>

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

    std::unique_ptr<Ui::TForm15> ui;
};

extern TForm15* Form15;
