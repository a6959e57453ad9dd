#include "exercises/Unit4.h"
#include "ui_Unit4.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm4* Form4 = nullptr;

TForm4::TForm4() : ui(new Ui::TForm4)
{
    Form4 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
}

TForm4::~TForm4()
{
    delete ui;
}

void TForm4::Button3Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form4);
}
