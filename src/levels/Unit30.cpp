#include "levels/Unit30.h"
#include "ui_Unit30.h"

#include "levels/Unit29.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm30* Form30 = nullptr;

TForm30::TForm30() : ui(new Ui::TForm30)
{
    Form30 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button3, &QPushButton::clicked, this, &TForm30::Button3Click);
}

TForm30::~TForm30()
{
    delete ui;
}

void TForm30::Button3Click()
{
    platform::showWindow(Form29);
    platform::hideWindow(Form30);
}
