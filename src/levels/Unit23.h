/*
 * Page whose note is enabled in two steps: the right code enables a button, which enables the
 * note.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm23;
}

class TForm23 : public QWidget {
    Q_OBJECT
public:
    TForm23();
    ~TForm23() override;

private:
    void Edit1Change();
    void Button1Click();
    void Button2Click();

    std::unique_ptr<Ui::TForm23> ui;
};

extern TForm23* Form23;
