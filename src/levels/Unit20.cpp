// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit20.h"
#include "levels/Unit20.h"

#include "levels/Unit19.h"
#include "exercises/Unit21.h"
#include "levels/Unit22.h"
#include "levels/Unit23.h"
#include "levels/Unit24.h"
#include "levels/Controls.h"
#include "levels/NameCheck.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Null except while the page lives: the constructor sets it and the destructor clears it.
// Navigation to and from this page goes through it.
TForm20* Form20 = nullptr;

TForm20::TForm20() : ui(new Ui::TForm20)
{
    Form20 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    // The handlers are bound after setupUi because it creates the controls; text the design gives
    // Edit1 during setup therefore doesn't run Edit1Change.
    PLATFORM_BIND(ui->Edit1, &QLineEdit::textChanged, Edit1Change);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button5, &QPushButton::clicked, Button5Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm20::~TForm20()
{
    // Cleared first: ui and the child widgets are destroyed only after this body ends.
    Form20 = nullptr;
}

// Runs on every change of the name, each typed or deleted character included.
void TForm20::Edit1Change()
{
    // The label is updated before the check, so it already holds the new name when a message
    // appears.
    ui->Label3->setText(ui->Edit1->text());
    platform::fitLabel(ui->Label3);
    // The whole text is tested each time: a name that loses its last letter and gets it back is
    // tested twice more.
    if (levels::isTeacherName(ui->Edit1->text()))
        platform::showMessage(levels::teacherNameMessage());
}

void TForm20::Button4Click()
{
    // Form23 is read at the click, not at construction, so that page may be created after this
    // one.
    platform::navigate(Form20, Form23);
}

void TForm20::Button3Click()
{
    platform::navigate(Form20, Form22);
}

void TForm20::Button2Click()
{
    platform::navigate(Form20, Form21);
}

void TForm20::Button5Click()
{
    platform::navigate(Form20, Form24);
}

void TForm20::Button1Click()
{
    platform::navigate(Form20, Form19);
}
