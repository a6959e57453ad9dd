/*
 * A window with a memo that has its own right-click menu, and a button to Form1.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm14;
}

class TForm14 : public QWidget {
    Q_OBJECT
public:
    TForm14();
    ~TForm14() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm14> ui;
};

extern TForm14* Form14;
