#include "exercises/Unit6.h"
#include "ui_Unit6.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm6* Form6 = nullptr;

TForm6::TForm6() : ui(new Ui::TForm6)
{
    Form6 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
}

TForm6::~TForm6()
{
    delete ui;
}

void TForm6::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form6);
}
