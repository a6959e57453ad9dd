/*
 * Declares a window that mixes a colour from three sliders and paints itself with it on a click.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm8;
}

class TForm8 : public QWidget {
    Q_OBJECT
public:
    TForm8();
    ~TForm8() override;

private:
    void FormCreate();
    void t1Change();
    void TR2Change();
    void TR3Change();
    void Button2Click();
    void Button1Click();

    std::unique_ptr<Ui::TForm8> ui;
};

extern TForm8* Form8;
