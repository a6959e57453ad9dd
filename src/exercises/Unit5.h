/*
 * Declares a window that takes on the colour selected in its colour box.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm5;
}

class TForm5 : public QWidget {
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;

private:
    void ColorBox1Change();
    void Button1Click();

    std::unique_ptr<Ui::TForm5> ui;
};

extern TForm5* Form5;
