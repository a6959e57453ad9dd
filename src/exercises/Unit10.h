#pragma once
#include <QWidget>

class QAction;

namespace Ui {
class TForm10;
}

class TForm10 : public QWidget {
    Q_OBJECT
public:
    TForm10();
    ~TForm10() override;

private:
    void EXIT1Click();

    QAction* EXIT1 = nullptr;

    Ui::TForm10* ui;
};

extern TForm10* Form10;
