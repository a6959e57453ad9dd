/*
 * Declares a window with a fitted label and a button that leads to Form1.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm9;
}

class TForm9 : public QWidget {
    Q_OBJECT
public:
    TForm9();
    ~TForm9() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm9> ui;
};

extern TForm9* Form9;
