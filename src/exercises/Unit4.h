#pragma once
#include <QWidget>

namespace Ui {
class TForm4;
}

class TForm4 : public QWidget {
    Q_OBJECT
public:
    TForm4();
    ~TForm4() override;

private:
    void Button3Click();

    Ui::TForm4* ui;
};

extern TForm4* Form4;
