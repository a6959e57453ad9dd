#include "exercises/Unit2.h"
#include "ui_Unit2.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm2* Form2 = nullptr;

TForm2::TForm2() : ui(new Ui::TForm2)
{
    Form2 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2()
{
    delete ui;
}

void TForm2::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form2);
}
