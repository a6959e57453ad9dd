/*
 * Page that plays a scripted loading run into a progress bar and a memo.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm24;
}

class TForm24 : public QWidget {
    Q_OBJECT
public:
    TForm24();
    ~TForm24() override;

private:
    void Button1Click();
    void Button2Click();

    std::unique_ptr<Ui::TForm24> ui;
};

extern TForm24* Form24;
