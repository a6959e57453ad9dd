#include "exercises/Unit14.h"
#include "ui_Unit14.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm14* Form14 = nullptr;

TForm14::TForm14() : ui(new Ui::TForm14)
{
    Form14 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm14::Button1Click);
}

TForm14::~TForm14()
{
    delete ui;
}

void TForm14::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form14);
}
