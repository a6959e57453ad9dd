#include "browser/Unit18.h"
#include "ui_Unit18.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm18* Form18 = nullptr;

TForm18::TForm18() : ui(new Ui::TForm18)
{
    Form18 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm18::Button1Click);
}

TForm18::~TForm18()
{
    delete ui;
}

void TForm18::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form18);
}
