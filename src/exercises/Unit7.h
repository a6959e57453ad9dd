#pragma once
#include <QWidget>

namespace Ui {
class TForm7;
}

class TForm7 : public QWidget {
    Q_OBJECT
public:
    TForm7();
    ~TForm7() override;

private:
    void Button1Click();
    void Button2Click();

    Ui::TForm7* ui;
};

extern TForm7* Form7;
