// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit9.h"
#include "exercises/Unit9.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm9* Form9 = nullptr;

TForm9::TForm9() : ui(new Ui::TForm9)
{
    Form9 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::whenFirstShown(this, [this] { platform::fitLabel(ui->Label1); });
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm9::~TForm9()
{
    Form9 = nullptr;
}

void TForm9::Button1Click()
{
    platform::navigate(Form9, Form1, platform::MoveOrder::HideFirst);
}
