/*
 * Declares a page widget with button handlers and an event filter for objects it watches; other
 * pages navigate to it through Form19.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm19;
}

class TForm19 : public QWidget {
    Q_OBJECT
public:
    TForm19();
    ~TForm19() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Button1Click();
    void Button2Click();
    void stepFocus(QWidget* from, bool forward);

    std::unique_ptr<Ui::TForm19> ui;
};

extern TForm19* Form19;
