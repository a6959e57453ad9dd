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

// Holds the latest instance built, and null once it is destroyed; the pages that lead back here
// navigate through it.
TForm29* Form29 = nullptr;

TForm29::TForm29() : ui(new Ui::TForm29)
{
    Form29 = this;
    // Has to precede the lines below: the controls behind ui->Edit1 and the buttons don't exist
    // until it has run.
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    PLATFORM_BIND(ui->Edit1, &QLineEdit::textChanged, Edit1Change);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
    PLATFORM_BIND(ui->Button5, &QPushButton::clicked, Button5Click);
}

TForm29::~TForm29()
{
    // The base class deletes the child widgets after this body, so the pointer is already null
    // while they go.
    Form29 = nullptr;
}

// Runs on every change of the name, each typed or deleted character included.
void TForm29::Edit1Change()
{
    // An emptied field passes through here too and empties the label.
    ui->Label3->setText(ui->Edit1->text());
    // Fitted again after each setText, since the new name may be wider or narrower than the last.
    platform::fitLabel(ui->Label3);
    // Nothing remembers an earlier match, so a matching name shows the message again whenever an
    // edit brings it back.
    if (levels::isTeacherName(ui->Edit1->text()))
        platform::showMessage(levels::teacherNameMessage());
}

void TForm29::Button1Click()
{
    // Form28 has a button that navigates back to Form29, so the two pages can be visited in turn.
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
