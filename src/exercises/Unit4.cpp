// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit4.h"
#include "exercises/Unit4.h"

#include "browser/Unit1.h"
#include "exercises/PictureSave.h"
#include "platform/core/Guard.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/PictureDialogs.h"
#include "platform/core/Window.h"

#include <QPushButton>

// Null until the constructor sets it, and null again once the window is destroyed.
TForm4* Form4 = nullptr;

TForm4::TForm4() : ui(new Ui::TForm4)
{
    // Set first, so the pointer is already valid for whatever the rest of the setup calls.
    Form4 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    // Labels take the width of their text, from their designed top-left corner.
    platform::fitLabelsWhenShown(this);
    // Both dialogs are created before the buttons are bound, because the click handlers
    // dereference opd and spd without a null check.
    opd = new platform::OpenPictureDialog(this, QStringLiteral("opd"));
    spd = new platform::SavePictureDialog(this, QStringLiteral("spd"));
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
}

TForm4::~TForm4()
{
    Form4 = nullptr;
}

// The caption follows the open: a picture of a moment is shown when the
// handler goes on, a bigger one while the window goes on, and the caption
// then waits for it; one that fails, or that Esc stops, leaves it as it was.
void TForm4::Button1Click()
{
    const auto showName = [this] { setWindowTitle(opd->fileName()); };
    if (opd->execute())
        ui->Image1->loadFromFile(opd->fileName(), showName);
    else
        showName();
}

void TForm4::Button2Click()
{
    exercises::saveAndTell(*ui->Image1, *spd);
}

void TForm4::Button4Click()
{
    exercises::saveAsAndTell(*ui->Image1, *spd);
}

void TForm4::Button3Click()
{
    // Passes no move order, so navigate applies its default one, unlike the windows that ask for
    // HideFirst.
    platform::navigate(Form4, Form1);
}
