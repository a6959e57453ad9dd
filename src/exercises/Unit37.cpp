#include "exercises/Unit37.h"
#include "ui_Unit37.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm37* Form37 = nullptr;

TForm37::TForm37() : ui(new Ui::TForm37)
{
    Form37 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm37::Button1Click);
}

TForm37::~TForm37()
{
    delete ui;
}

void TForm37::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form37);
}
