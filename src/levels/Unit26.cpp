// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit26.h"
#include "levels/Unit26.h"

#include "levels/Unit25.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm26* Form26 = nullptr;

TForm26::TForm26() : ui(new Ui::TForm26)
{
    Form26 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm26::~TForm26()
{
    Form26 = nullptr;
}

// The launcher stays visible beside the page it shows.
void TForm26::Button1Click()
{
    platform::showWindow(Form25);
}
