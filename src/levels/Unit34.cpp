// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit34.h"
#include "levels/Unit34.h"

#include "browser/Unit1.h"
#include "levels/Unit19.h"
#include "levels/Controls.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

// Valid from the start of the constructor until the destructor runs, null otherwise.
TForm34* Form34 = nullptr;

TForm34::TForm34() : ui(new Ui::TForm34)
{
    Form34 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    // Needs the buttons that setupUi made, so it can't move above that call.
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm34::~TForm34()
{
    Form34 = nullptr;
}

void TForm34::Button2Click()
{
    platform::navigate(Form34, Form19);
}

void TForm34::Button1Click()
{
    // Unlike Button2, this leaves for a window declared under browser; Form1 is read at the click,
    // so it may be created after this page.
    platform::navigate(Form34, Form1);
}
