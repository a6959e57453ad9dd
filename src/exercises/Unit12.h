#pragma once
#include "platform/core/Colour.h"

#include <QWidget>

#include <memory>

class QColorDialog;

namespace Ui {
class TForm12;
}

// One step of the window's colour cycle: from the system caption colour to
// green, black, blue and red. Red, and any colour outside the cycle, stays.
platform::Colour nextCycleColour(const platform::Colour& now);

class TForm12 : public QWidget {
    Q_OBJECT
public:
    TForm12();
    ~TForm12() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();
    void Button3Click();
    void Button2Click();
    QColorDialog* colorDialog1();
    bool executeColorDialog1();

    std::unique_ptr<Ui::TForm12> ui;
    QColorDialog* ColorDialog1 = nullptr;
};

extern TForm12* Form12;
