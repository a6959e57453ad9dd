// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit5.h"
#include "exercises/Unit5.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/widgets/ColourBox.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm5* Form5 = nullptr;

TForm5::TForm5() : ui(new Ui::TForm5)
{
    // The handlers reach the window through Form5 rather than this, so it must be set before any
    // of them can run.
    Form5 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    PLATFORM_BIND(ui->ColorBox1, &platform::ColourBox::change, ColorBox1Change);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm5::~TForm5()
{
    // Cleared so that no later code finds a destroyed window through the pointer.
    Form5 = nullptr;
}

void TForm5::ColorBox1Change()
{
    // Takes effect on every change of the colour box, with no confirming click.
    platform::setWidgetColour(Form5, ui->ColorBox1->selected());
}

void TForm5::Button1Click()
{
    platform::navigate(Form5, Form1);
}
