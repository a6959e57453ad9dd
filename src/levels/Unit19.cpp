#include "levels/Unit19.h"
#include "ui_Unit19.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm19* Form19 = nullptr;

TForm19::TForm19() : ui(new Ui::TForm19)
{
    Form19 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm19::Button1Click);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm19::Button2Click);
}

TForm19::~TForm19()
{
    delete ui;
}

void TForm19::Button1Click()
{
}

void TForm19::Button2Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form19);
}
