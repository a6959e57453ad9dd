/*
 * Declares a window where selecting the first row of a list turns a label red.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm35;
}

class TForm35 : public QWidget {
    Q_OBJECT
public:
    TForm35();
    ~TForm35() override;

private:
    void ListBox1Click();
    void Button1Click();

    std::unique_ptr<Ui::TForm35> ui;
};

extern TForm35* Form35;
