// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit2.h"
#include "exercises/Unit2.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2* Form2 = nullptr;

namespace {
const QString kCode = QString::fromUtf8(settings::kEditChainCode);

// Code labels that read as one statement: where the font runs wider than the
// design's, a label starts one blank after the label before it instead of
// covering its end.
void follow(const QLabel* before, QLabel* label)
{
    const int start = before->geometry().right() + 1 + before->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    if (label->x() < start)
        label->move(start, label->y());
}
} // namespace

TForm2::TForm2() : ui(new Ui::TForm2)
{
    Form2 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);

    for (QLabel* label : {ui->Label7, ui->Label5, ui->Label6, ui->Label8})
        label->setText(kCode);
    ui->Label11->setText(QStringLiteral("if edit1.text='") + kCode + QStringLiteral("' then begin edit2."));
    platform::setFontColour(ui->Label12, platform::colours::clRed);
    // Labels size themselves to their text; the echo label keeps its designed
    // room for the four characters it shows.
    platform::whenFirstShown(this, [this] {
        for (QLabel* label : findChildren<QLabel*>())
            if (label != ui->Label4)
                platform::fitLabel(label);
        follow(ui->Label11, ui->Label12);
        follow(ui->Label12, ui->Label13);
    });

    PLATFORM_BIND(ui->Edit1, &QLineEdit::textChanged, Edit1Change);
    PLATFORM_BIND(ui->Edit2, &QLineEdit::textChanged, Edit2Change);
    PLATFORM_BIND(ui->Edit3, &QLineEdit::textChanged, Edit3Change);
    PLATFORM_BIND(ui->Edit4, &QLineEdit::textChanged, Edit4Change);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm2::~TForm2()
{
    Form2 = nullptr;
}

void TForm2::Edit1Change()
{
    if (ui->Edit1->text() == kCode) {
        ui->Edit2->setEnabled(true);
        ui->Label4->setText(ui->Edit1->text());
        ui->Edit2->setFocus();
    }
}

void TForm2::Edit2Change()
{
    ui->Label4->setText(ui->Edit2->text());
    if (ui->Edit2->text() == kCode) {
        ui->Edit3->setEnabled(true);
        ui->Edit3->setFocus();
    }
}

void TForm2::Edit3Change()
{
    ui->Label4->setText(ui->Edit3->text());
    if (ui->Edit3->text() == kCode) {
        ui->Edit4->setEnabled(true);
        ui->Edit4->setFocus();
    }
}

void TForm2::Edit4Change()
{
    ui->Label4->setText(ui->Edit4->text());
    if (ui->Edit4->text() == kCode) {
        ui->Button1->setEnabled(true);
        // The focus stays off the back button: a disabled edit would hand it on.
        ui->Edit4->clearFocus();
        ui->Edit1->setEnabled(false);
        ui->Edit2->setEnabled(false);
        ui->Edit3->setEnabled(false);
        ui->Edit4->setEnabled(false);
    }
}

void TForm2::Button1Click()
{
    platform::navigate(Form2, Form1);
}
