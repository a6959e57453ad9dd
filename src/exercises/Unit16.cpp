// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit16.h"
#include "exercises/Unit16.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm16* Form16 = nullptr;

TForm16::TForm16() : ui(new Ui::TForm16)
{
    Form16 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
}

TForm16::~TForm16()
{
    Form16 = nullptr;
}

void TForm16::Button2Click()
{
    platform::navigate(Form16, Form1);
}
