/*
 * Page where a progress bar follows a slider, with a button back to Form20.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm22;
}

class TForm22 : public QWidget {
    Q_OBJECT
public:
    TForm22();
    ~TForm22() override;

private:
    void TrackBar1Change();
    void Button1Click();

    std::unique_ptr<Ui::TForm22> ui;
};

extern TForm22* Form22;
