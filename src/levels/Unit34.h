/*
 * Page with two buttons, one leading to Form19 and the other to Form1.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm34;
}

class TForm34 : public QWidget {
    Q_OBJECT
public:
    TForm34();
    ~TForm34() override;

private:
    void Button2Click();
    void Button1Click();

    std::unique_ptr<Ui::TForm34> ui;
};

extern TForm34* Form34;
