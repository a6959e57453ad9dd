#include "exercises/Unit11.h"
#include "ui_Unit11.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm11* Form11 = nullptr;

TForm11::TForm11() : ui(new Ui::TForm11)
{
    Form11 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
}

TForm11::~TForm11()
{
    delete ui;
}

void TForm11::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form11);
}
