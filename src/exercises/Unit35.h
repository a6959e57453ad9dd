#pragma once
#include <QWidget>

namespace Ui {
class TForm35;
}

class TForm35 : public QWidget {
    Q_OBJECT
public:
    TForm35();
    ~TForm35() override;

private:
    void ListBox1Click();
    void Button1Click();

    Ui::TForm35* ui;
};

extern TForm35* Form35;
