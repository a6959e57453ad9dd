/*
 * Page with a name field, echoed and checked on each change, and five buttons that navigate to
 * other pages.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm29;
}

class TForm29 : public QWidget {
    Q_OBJECT
public:
    TForm29();
    ~TForm29() override;

private:
    void Edit1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

    std::unique_ptr<Ui::TForm29> ui;
};

extern TForm29* Form29;
