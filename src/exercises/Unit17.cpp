#include "exercises/Unit17.h"
#include "ui_Unit17.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm17* Form17 = nullptr;

TForm17::TForm17() : ui(new Ui::TForm17)
{
    Form17 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button4, &QPushButton::clicked, this, &TForm17::Button4Click);
}

TForm17::~TForm17()
{
    delete ui;
}

void TForm17::Button4Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form17);
}
