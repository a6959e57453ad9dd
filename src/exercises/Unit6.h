/*
 * Declares a window whose up-down control picks which of three memos is visible.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm6;
}

class TForm6 : public QWidget {
    Q_OBJECT
public:
    TForm6();
    ~TForm6() override;

private:
    void FormCreate();
    void uClick();
    void Button1Click();

    std::unique_ptr<Ui::TForm6> ui;
};

extern TForm6* Form6;
