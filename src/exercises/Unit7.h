/*
 * Declares a window that fills a progress bar and then reports completion.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm7;
}

class TForm7 : public QWidget {
    Q_OBJECT
public:
    TForm7();
    ~TForm7() override;

private:
    void Button1Click();
    void Button2Click();

    std::unique_ptr<Ui::TForm7> ui;
};

extern TForm7* Form7;
