/*
 * Declares a window that turns green, blue or red according to the radio item clicked.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm37;
}

class TForm37 : public QWidget {
    Q_OBJECT
public:
    TForm37();
    ~TForm37() override;

private:
    void RadioGroup1Click();
    void Button1Click();

    std::unique_ptr<Ui::TForm37> ui;
};

extern TForm37* Form37;
