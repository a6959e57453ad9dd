/*
 * A window whose check boxes change a sample text's colour and size, with a button to Form1.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm11;
}

class TForm11 : public QWidget {
    Q_OBJECT
public:
    TForm11();
    ~TForm11() override;

private:
    void CheckBox1Click();
    void CheckBox5Click();
    void Button1Click();

    std::unique_ptr<Ui::TForm11> ui;
};

extern TForm11* Form11;
