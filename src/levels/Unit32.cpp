#include "levels/Unit32.h"
#include "ui_Unit32.h"

#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm32* Form32 = nullptr;

TForm32::TForm32() : ui(new Ui::TForm32)
{
    Form32 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
}

TForm32::~TForm32()
{
    delete ui;
}
