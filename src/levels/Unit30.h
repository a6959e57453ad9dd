/*
 * Page that moves or deletes a file chosen through chained drive, folder, filter and file lists.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm30;
}

class TForm30 : public QWidget {
    Q_OBJECT
public:
    TForm30();
    ~TForm30() override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();

    std::unique_ptr<Ui::TForm30> ui;
};

extern TForm30* Form30;
