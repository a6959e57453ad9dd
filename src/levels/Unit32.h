#pragma once
#include <QWidget>

namespace Ui {
class TForm32;
}

class TForm32 : public QWidget {
    Q_OBJECT
public:
    TForm32();
    ~TForm32() override;

private:
    void Button1Click();

    Ui::TForm32* ui;
};

extern TForm32* Form32;
