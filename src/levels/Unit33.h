#pragma once
#include <QWidget>

namespace Ui {
class TForm33;
}

class TForm33 : public QWidget {
    Q_OBJECT
public:
    TForm33();
    ~TForm33() override;

private:
    void Button2Click();

    Ui::TForm33* ui;
};

extern TForm33* Form33;
