#pragma once
#include <QWidget>

namespace Ui {
class TForm36;
}

class TForm36 : public QWidget {
    Q_OBJECT
public:
    TForm36();
    ~TForm36() override;

private:
    void ComboBox1Change();
    void Button1Click();

    Ui::TForm36* ui;
};

extern TForm36* Form36;
