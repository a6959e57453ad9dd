// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit36.h"
#include "exercises/Unit36.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TForm36* Form36 = nullptr;

namespace {
// The text a choice of each item writes into the edit; the code labels print them too.
const QString kItem0Text = QStringLiteral("اخترت الإصدار الأول");
const QString kItem1Text = QStringLiteral("اخترت الإصدار الثاني");
const QString kInitialText = QStringLiteral("الإصدار");

// The combo box's selected index: the item whose text the field shows, or -1
// once the learner has typed a text that is no item's.
int itemIndex(const QComboBox* box)
{
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}
} // namespace

TForm36::TForm36() : ui(new Ui::TForm36)
{
    Form36 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    ui->ComboBox1->lineEdit()->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox1->setEditText(kInitialText);
    ui->Label5->setText(QStringLiteral("0:edit1.Text:='%1';").arg(kItem0Text));
    ui->Label6->setText(QStringLiteral("1:edit1.Text:='%1';").arg(kItem1Text));
    platform::fitLabelsWhenShown(this);
    // A change of the field's text, typed or chosen, and every choice from the
    // list, even of the item already shown.
    PLATFORM_BIND(ui->ComboBox1, &QComboBox::editTextChanged, ComboBox1Change);
    PLATFORM_BIND(ui->ComboBox1, &QComboBox::activated, ComboBox1Change);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm36::~TForm36()
{
    Form36 = nullptr;
}

void TForm36::ComboBox1Change()
{
    const int index = itemIndex(ui->ComboBox1);
    if (index == 0)
        ui->Edit1->setText(kItem0Text);
    if (index == 1)
        ui->Edit1->setText(kItem1Text);
}

void TForm36::Button1Click()
{
    platform::navigate(Form36, Form1, platform::MoveOrder::HideFirst);
}
