// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit7.h"
#include "exercises/Unit7.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm7* Form7 = nullptr;

namespace {

// Stored as UTF-8 bytes, so it has to be decoded with fromUtf8 before it is shown.
const char kLoaded[] = "تم تحميل البرنامج بنجاح";
// Serves as both the bar's maximum and the value that triggers the message; were the two to
// differ, the message could fail to appear.
constexpr int kFull = 100000;

} // namespace

TForm7::TForm7() : ui(new Ui::TForm7)
{
    Form7 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    // The label paints its own background, not the window's colour.
    platform::setWidgetColour(ui->Label1, platform::colours::clInfoText);
    platform::setFontColour(ui->Label1, platform::colours::clNavy);
    platform::whenFirstShown(this, [this] { platform::fitLabel(ui->Label1); });
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
}

TForm7::~TForm7()
{
    Form7 = nullptr;
}

void TForm7::Button1Click()
{
    QProgressBar* bar = ui->ProgressBar1;
    // The range is set again on each click, then read back from the bar to give the loop its
    // bounds.
    bar->setMinimum(0);
    bar->setMaximum(kFull);
    const int first = bar->minimum();
    const int last = bar->maximum();
    if (last < first)
        return;
    // Counts from 0 to 100000 inside the handler, so the window handles no new clicks meanwhile.
    // Only the last step equals kFull, which gives one message per click.
    for (int value = first; value <= last; ++value) {
        bar->setValue(value);
        if (bar->value() == kFull) {
            // Must come before the message, so that clicks or keys queued during the loop do not
            // act on it.
            platform::discardPendingInput();
            platform::showMessage(QString::fromUtf8(kLoaded));
        }
    }
}

void TForm7::Button2Click()
{
    platform::navigate(Form7, Form1, platform::MoveOrder::HideFirst);
}
