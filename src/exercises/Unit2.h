/*
 * Declares a window of four chained edits, where the right code in one unlocks the next and
 * finally the button.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

private:
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Button1Click();

    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2* Form2;
