#pragma once
#include <QWidget>

namespace Ui {
class TForm26;
}

class TForm26 : public QWidget {
    Q_OBJECT
public:
    TForm26();
    ~TForm26() override;

private:
    void Button1Click();

    Ui::TForm26* ui;
};

extern TForm26* Form26;
