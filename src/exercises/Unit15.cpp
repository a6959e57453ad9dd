#include "exercises/Unit15.h"
#include "ui_Unit15.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm15* Form15 = nullptr;

TForm15::TForm15() : ui(new Ui::TForm15)
{
    Form15 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
}

TForm15::~TForm15()
{
    delete ui;
}

void TForm15::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form15);
}
