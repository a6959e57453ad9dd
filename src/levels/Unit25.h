#pragma once
#include <QWidget>

namespace Ui {
class TForm25;
}

class TForm25 : public QWidget {
    Q_OBJECT
public:
    TForm25();
    ~TForm25() override;

private:
    void Button1Click();

    Ui::TForm25* ui;
};

extern TForm25* Form25;
