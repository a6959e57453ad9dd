#pragma once
#include <QWidget>

namespace Ui {
class TForm14;
}

class TForm14 : public QWidget {
    Q_OBJECT
public:
    TForm14();
    ~TForm14() override;

private:
    void Button1Click();

    Ui::TForm14* ui;
};

extern TForm14* Form14;
