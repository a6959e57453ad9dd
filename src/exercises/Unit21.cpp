#include "exercises/Unit21.h"
#include "ui_Unit21.h"

#include "browser/Unit1.h"
#include "levels/Unit20.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm21* Form21 = nullptr;

TForm21::TForm21() : ui(new Ui::TForm21)
{
    Form21 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button7, &QPushButton::clicked, this, &TForm21::Button7Click);
    platform::bind(ui->Button6, &QPushButton::clicked, this, &TForm21::Button6Click);
}

TForm21::~TForm21()
{
    delete ui;
}

void TForm21::Button7Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form21);
}

void TForm21::Button6Click()
{
    platform::showWindow(Form20);
    platform::hideWindow(Form21);
}
