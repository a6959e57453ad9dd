/*
 * Declares a window whose one button leads to Form1, and its global pointer.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm3> ui;
};

extern TForm3* Form3;
