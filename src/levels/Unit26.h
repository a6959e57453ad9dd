/*
 * Window whose one button shows Form25 without navigating away from itself.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm26;
}

class TForm26 : public QWidget {
    Q_OBJECT
public:
    TForm26();
    ~TForm26() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm26> ui;
};

extern TForm26* Form26;
