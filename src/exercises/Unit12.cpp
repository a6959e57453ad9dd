#include "exercises/Unit12.h"
#include "ui_Unit12.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm12* Form12 = nullptr;

TForm12::TForm12() : ui(new Ui::TForm12)
{
    Form12 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm12::Button2Click);
}

TForm12::~TForm12()
{
    delete ui;
}

void TForm12::Button2Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form12);
}
