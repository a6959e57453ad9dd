// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit23.h"
#include "levels/Unit23.h"

#include "levels/Controls.h"
#include "levels/Unit20.h"
#include "platform/core/Guard.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"
#include "platform/widgets/Pane.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TForm23* Form23 = nullptr;

namespace {
QString noteCode()
{
    return QString::fromUtf8(settings::kNoteCode);
}
} // namespace

TForm23::TForm23() : ui(new Ui::TForm23)
{
    Form23 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    ui->Label2->setText(noteCode());
    levels::fitAutoSizedLabels(this);
    platform::useLeftToRightParagraphs(ui->X);
    PLATFORM_BIND(ui->Edit1, &QLineEdit::textChanged, Edit1Change);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
}

TForm23::~TForm23()
{
    Form23 = nullptr;
}

// A wrong code changes nothing: once enabled, the button stays enabled.
void TForm23::Edit1Change()
{
    if (ui->Edit1->text() == noteCode())
        ui->Button1->setEnabled(true);
}

// The note stays read-only; enabled, it can be focused, selected and copied.
void TForm23::Button1Click()
{
    ui->X->setEnabled(true);
}

void TForm23::Button2Click()
{
    platform::navigate(Form23, Form20);
}
