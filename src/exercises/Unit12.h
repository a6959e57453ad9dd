#pragma once
#include <QWidget>

namespace Ui {
class TForm12;
}

class TForm12 : public QWidget {
    Q_OBJECT
public:
    TForm12();
    ~TForm12() override;

private:
    void Button2Click();

    Ui::TForm12* ui;
};

extern TForm12* Form12;
