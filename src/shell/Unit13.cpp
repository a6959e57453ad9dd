// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit13.h"
#include "shell/Unit13.h"

#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm13* Form13 = nullptr;

TForm13::TForm13() : ui(new Ui::TForm13)
{
    Form13 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
}

TForm13::~TForm13()
{
    Form13 = nullptr;
}
