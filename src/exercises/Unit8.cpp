#include "exercises/Unit8.h"
#include "ui_Unit8.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm8* Form8 = nullptr;

TForm8::TForm8() : ui(new Ui::TForm8)
{
    Form8 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
}

TForm8::~TForm8()
{
    delete ui;
}

void TForm8::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form8);
}
