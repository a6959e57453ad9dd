#include "levels/Unit19.h"
#include "ui_Unit19.h"

#include "browser/Unit1.h"
#include "levels/Controls.h"
#include "levels/Unit20.h"
#include "levels/Unit29.h"
#include "levels/Unit34.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>
#include <QRadioButton>

TForm19* Form19 = nullptr;

TForm19::TForm19() : ui(new Ui::TForm19)
{
    Form19 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    platform::bind(ui->RadioButton1, &QRadioButton::clicked, this, &TForm19::RadioButton1Click);
    platform::bind(ui->RadioButton2, &QRadioButton::clicked, this, &TForm19::RadioButton2Click);
    platform::bind(ui->RadioButton3, &QRadioButton::clicked, this, &TForm19::RadioButton3Click);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm19::Button1Click);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm19::Button2Click);
}

TForm19::~TForm19()
{
    delete ui;
}

void TForm19::RadioButton1Click()
{
    ui->Button1->setEnabled(true);
}

void TForm19::RadioButton2Click()
{
    ui->Button1->setEnabled(true);
}

void TForm19::RadioButton3Click()
{
    ui->Button1->setEnabled(true);
}

// Each test hides the selection window; hiding it again changes nothing, so
// exactly the page of the selected level is left on screen.
void TForm19::Button1Click()
{
    if (ui->RadioButton3->isChecked())
        platform::showWindow(Form34);
    platform::hideWindow(Form19);
    if (ui->RadioButton1->isChecked())
        platform::showWindow(Form20);
    platform::hideWindow(Form19);
    if (ui->RadioButton2->isChecked())
        platform::showWindow(Form29);
    platform::hideWindow(Form19);
}

void TForm19::Button2Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form19);
}
