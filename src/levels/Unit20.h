/*
 * Menu page: five buttons lead to other pages, and a typed name is echoed and checked on each
 * change.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm20;
}

class TForm20 : public QWidget {
    Q_OBJECT
public:
    TForm20();
    ~TForm20() override;

private:
    void Edit1Change();
    void Button4Click();
    void Button3Click();
    void Button2Click();
    void Button5Click();
    void Button1Click();

    std::unique_ptr<Ui::TForm20> ui;
};

extern TForm20* Form20;
