/*
 * Declares a window with one button handler; Form18 points to the live instance.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm18;
}

class TForm18 : public QWidget {
    Q_OBJECT
public:
    TForm18();
    ~TForm18() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm18> ui;
};

extern TForm18* Form18;
