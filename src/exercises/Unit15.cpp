// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit15.h"
#include "exercises/Unit15.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TForm15* Form15 = nullptr;

namespace {
// Only the size of the sample word changes; it keeps its face, colour and
// style, and the label grows or shrinks with its text.
void setPointSize(QLabel* label, int points)
{
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
    platform::fitLabel(label);
}
} // namespace

TForm15::TForm15() : ui(new Ui::TForm15)
{
    Form15 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    PLATFORM_BIND(ui->RadioButton1, &QRadioButton::toggled, RadioButton1Click);
    PLATFORM_BIND(ui->RadioButton2, &QRadioButton::toggled, RadioButton2Click);
    PLATFORM_BIND(ui->RadioButton3, &QRadioButton::toggled, RadioButton3Click);
    PLATFORM_BIND(ui->RadioButton4, &QRadioButton::toggled, RadioButton4Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm15::~TForm15()
{
    Form15 = nullptr;
}

void TForm15::RadioButton1Click()
{
    if (ui->RadioButton1->isChecked())
        setPointSize(ui->Label2, 8);
}

void TForm15::RadioButton2Click()
{
    if (ui->RadioButton2->isChecked())
        setPointSize(ui->Label2, 24);
}

void TForm15::RadioButton3Click()
{
    if (ui->RadioButton3->isChecked())
        setPointSize(ui->Label2, 36);
}

void TForm15::RadioButton4Click()
{
    if (ui->RadioButton4->isChecked())
        setPointSize(ui->Label2, 72);
}

void TForm15::Button1Click()
{
    platform::navigate(Form15, Form1);
}
