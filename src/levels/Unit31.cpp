#include "levels/Unit31.h"
#include "ui_Unit31.h"

#include "browser/Unit1.h"
#include "levels/Unit29.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm31* Form31 = nullptr;

TForm31::TForm31() : ui(new Ui::TForm31)
{
    Form31 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    ui->Button3->setText(QStringLiteral("السابق"));
    platform::bind(ui->Button4, &QPushButton::clicked, this, &TForm31::Button4Click);
    platform::bind(ui->Button3, &QPushButton::clicked, this, &TForm31::Button3Click);
}

TForm31::~TForm31()
{
    delete ui;
}

void TForm31::Button4Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form31);
}

void TForm31::Button3Click()
{
    platform::showWindow(Form29);
    platform::hideWindow(Form31);
}
