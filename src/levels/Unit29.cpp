// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit29.h"
#include "levels/Unit29.h"

#include "levels/Unit19.h"
#include "levels/Unit28.h"
#include "levels/Unit30.h"
#include "levels/Unit31.h"
#include "levels/Unit33.h"
#include "levels/Controls.h"
#include "levels/NameCheck.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm29* Form29 = nullptr;

TForm29::TForm29() : ui(new Ui::TForm29)
{
    Form29 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    platform::bind(ui->Edit1, &QLineEdit::textChanged, this, &TForm29::Edit1Change);
    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm29::Button1Click);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm29::Button2Click);
    platform::bind(ui->Button3, &QPushButton::clicked, this, &TForm29::Button3Click);
    platform::bind(ui->Button4, &QPushButton::clicked, this, &TForm29::Button4Click);
    platform::bind(ui->Button5, &QPushButton::clicked, this, &TForm29::Button5Click);
}

TForm29::~TForm29()
{
    Form29 = nullptr;
}

// Runs on every change of the name, each typed or deleted character included.
void TForm29::Edit1Change()
{
    ui->Label3->setText(ui->Edit1->text());
    platform::fitLabel(ui->Label3);
    if (levels::isTeacherName(ui->Edit1->text()))
        platform::showMessage(levels::teacherNameMessage());
}

void TForm29::Button1Click()
{
    platform::navigate(Form29, Form28);
}

void TForm29::Button2Click()
{
    platform::navigate(Form29, Form30);
}

void TForm29::Button3Click()
{
    platform::navigate(Form29, Form31);
}

void TForm29::Button4Click()
{
    platform::navigate(Form29, Form33);
}

void TForm29::Button5Click()
{
    platform::navigate(Form29, Form19);
}
