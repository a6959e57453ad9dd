// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit31.h"
#include "levels/Unit31.h"

#include "browser/Unit1.h"
#include "levels/Unit29.h"
#include "platform/core/Error.h"
#include "platform/files/ChainedLists.h"
#include "platform/files/FileAttributes.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TForm31* Form31 = nullptr;

namespace {
const QString kBackCaption = QStringLiteral("السابق");
// Followed by the attribute code.
const QString kCodeLabel = QStringLiteral("كلمة السر هي    ");
const QString kUnlockedMessage = QStringLiteral("إنتبه عند النقر على زر تطبيق سوف يصبح الملف المحدد ملف نظام");
} // namespace

namespace attributes = platform::attributes;

TForm31::TForm31() : ui(new Ui::TForm31)
{
    Form31 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    ui->Label8->setText(kCodeLabel + QString::fromUtf8(settings::kAttributeCode));
    platform::fitLabelsWhenShown(this);

    // The four lists are chained by their settings alone.
    platform::chainLists(ui->DriveComboBox1, ui->d1, ui->Label1, ui->FilterComboBox1, ui->FileListBox1, ui->Edit1);

    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Edit2, &QLineEdit::textChanged, Edit2Change);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    platform::runGuarded([this] { FormCreate(); });
}

TForm31::~TForm31()
{
    Form31 = nullptr;
}

void TForm31::FormCreate()
{
    ui->Button3->setText(kBackCaption);
}

// A name that cannot be queried is reported and the boxes keep their state:
// ticking all three for a file that is not there would show attributes of
// nothing.
void TForm31::Button1Click()
{
    const attributes::Query query = attributes::get(ui->Edit1->text());
    if (!query.ok())
        throw platform::Error(attributes::queryError(ui->Edit1->text(), query.error));
    const quint16 word = quint16(query.word);
    ui->CheckBox1->setChecked(word & attributes::kReadOnly);
    ui->CheckBox2->setChecked(word & attributes::kHidden);
    ui->CheckBox3->setChecked(word & attributes::kArchive);
}

void TForm31::Edit2Change()
{
    if (ui->Edit2->text() == QString::fromUtf8(settings::kAttributeCode)) {
        ui->Button2->setEnabled(true);
        platform::showMessage(kUnlockedMessage);
        ui->Edit2->setEnabled(false);
    }
}

// Three writes in a row, each with the word built so far; hidden replaces
// the word by hidden and system, dropping read-only. The results are ignored.
void TForm31::Button2Click()
{
    const QString name = ui->Edit1->text();
    quint16 word = 0;
    if (ui->CheckBox1->isChecked())
        word |= attributes::kReadOnly;
    attributes::set(name, word);
    if (ui->CheckBox2->isChecked())
        word = attributes::kHidden | attributes::kSystem;
    attributes::set(name, word);
    if (ui->CheckBox3->isChecked())
        word |= attributes::kArchive;
    attributes::set(name, word);
}

void TForm31::Button4Click()
{
    platform::navigate(Form31, Form1);
}

void TForm31::Button3Click()
{
    platform::navigate(Form31, Form29);
}
