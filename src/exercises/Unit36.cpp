#include "exercises/Unit36.h"
#include "ui_Unit36.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm36* Form36 = nullptr;

TForm36::TForm36() : ui(new Ui::TForm36)
{
    Form36 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm36::Button1Click);
}

TForm36::~TForm36()
{
    delete ui;
}

void TForm36::Button1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form36);
}
