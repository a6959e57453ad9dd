#include "exercises/Unit7.h"
#include "ui_Unit7.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm7* Form7 = nullptr;

TForm7::TForm7() : ui(new Ui::TForm7)
{
    Form7 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

TForm7::~TForm7()
{
    delete ui;
}

void TForm7::Button2Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form7);
}
