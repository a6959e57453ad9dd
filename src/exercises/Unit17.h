/*
 * Declares a window with private handlers for its controls, and the global pointer through which
 * other code reaches it.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm17;
}

class TForm17 : public QWidget {
    Q_OBJECT
public:
    TForm17();
    /* Must be defined where Ui::TForm17 is complete, since unique_ptr deletes it there. */
    ~TForm17() override;

private:
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void Edit2Change();
    void Button4Click();

    std::unique_ptr<Ui::TForm17> ui;
};

extern TForm17* Form17;
