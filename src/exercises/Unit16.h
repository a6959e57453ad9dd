/*
 * A window laid out by its design, whose one bound button leads to Form1.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm16;
}

class TForm16 : public QWidget {
    Q_OBJECT
public:
    TForm16();
    ~TForm16() override;

private:
    void Button2Click();

    std::unique_ptr<Ui::TForm16> ui;
};

extern TForm16* Form16;
