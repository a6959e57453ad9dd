#pragma once
#include <QWidget>

namespace Ui {
class TForm21;
}

class TForm21 : public QWidget {
    Q_OBJECT
public:
    TForm21();
    ~TForm21() override;

private:
    void Button7Click();
    void Button6Click();

    Ui::TForm21* ui;
};

extern TForm21* Form21;
