/*
 * Declares a window where choosing either of a combo box's first two items fills an edit.
 */
#pragma once
#include <QWidget>

#include <memory>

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

    std::unique_ptr<Ui::TForm36> ui;
};

extern TForm36* Form36;
