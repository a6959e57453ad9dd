#include "exercises/Unit35.h"
#include "ui_Unit35.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm35* Form35 = nullptr;

TForm35::TForm35() : ui(new Ui::TForm35)
{
    Form35 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm35::Button1Click);
}

TForm35::~TForm35()
{
    delete ui;
}

void TForm35::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form35);
}
