// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit12.h"
#include "exercises/Unit12.h"

#include "browser/Unit1.h"
#include "platform/core/Components.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPushButton>

TForm12* Form12 = nullptr;

namespace {
const QColor kDialogStartColour(128, 128, 255);
}

platform::Colour nextCycleColour(const platform::Colour& now)
{
    using namespace platform::colours;
    if (now == clActiveCaption)
        return clGreen;
    if (now == clGreen)
        return clBlack;
    if (now == clBlack)
        return clBlue;
    if (now == clBlue)
        return clRed;
    return now;
}

TForm12::TForm12() : ui(new Ui::TForm12)
{
    Form12 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    // The colour dialog is made on its first use (below), by its button or by
    // whatever looks at the window's components.
    platform::madeOnFirstUse(this, QStringLiteral("ColorDialog1"), [this] { return colorDialog1(); });

    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
}

TForm12::~TForm12()
{
    Form12 = nullptr;
}

// Enter presses the button that has the focus, or else the default button.
// Qt gives a default button to dialogs only, so this window does it itself.
void TForm12::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else
            ui->Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The dialog starts from the colour last accepted; a cancel leaves that colour
// in place whatever the learner tried in the dialog.
// The dialog is made on its first use: building it costs the program's start-up
// more than most windows do.
QColorDialog* TForm12::colorDialog1()
{
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(kDialogStartColour, this);
        platform::readInLanguageDirection(ColorDialog1);
        ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
        // Qt's own dialog, the same on every desktop.
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    return ColorDialog1;
}

bool TForm12::executeColorDialog1()
{
    colorDialog1();
    const QColor kept = ColorDialog1->currentColor();
    if (ColorDialog1->exec() == QDialog::Accepted)
        return true;
    ColorDialog1->setCurrentColor(kept);
    return false;
}

void TForm12::Button1Click()
{
    if (executeColorDialog1())
        platform::setWidgetColour(Form12, platform::Colour::rgb(ColorDialog1->selectedColor()));
}

void TForm12::Button3Click()
{
    platform::setWidgetColour(Form12, nextCycleColour(platform::widgetColour(Form12)));
}

void TForm12::Button2Click()
{
    platform::navigate(Form12, Form1);
}
