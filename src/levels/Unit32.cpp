// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit32.h"
#include "levels/Unit32.h"

#include "levels/Controls.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QLineEdit>
#include <QPushButton>

TForm32* Form32 = nullptr;

namespace {
// The dictionary's one entry.
const QString kWord = QStringLiteral("مشرف");
const QString kMeaning = QStringLiteral("supervisor");
} // namespace

TForm32::TForm32() : ui(new Ui::TForm32)
{
    Form32 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm32::~TForm32()
{
    Form32 = nullptr;
}

// A word without an entry leaves the meaning shown before.
void TForm32::Button1Click()
{
    if (ui->Edit1->text() == kWord)
        ui->Edit3->setText(kMeaning);
}
