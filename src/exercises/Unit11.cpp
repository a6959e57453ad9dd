// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit11.h"
#include "exercises/Unit11.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QCheckBox>
#include <QPushButton>

TForm11* Form11 = nullptr;

namespace {
// The sample text's edit keeps its designed height at least, and grows to
// show the text whole when the font grows, as an edit that sizes itself does.
constexpr int kEditDesignHeight = 21;

void setPointSize(QLineEdit* edit, int points)
{
    QFont f = edit->font();
    f.setPointSize(points);
    edit->setFont(f);
    edit->resize(edit->width(), qMax(kEditDesignHeight, edit->sizeHint().height()));
}
} // namespace

TForm11::TForm11() : ui(new Ui::TForm11)
{
    Form11 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    PLATFORM_BIND(ui->CheckBox1, &QCheckBox::toggled, CheckBox1Click);
    PLATFORM_BIND(ui->CheckBox5, &QCheckBox::toggled, CheckBox5Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm11::~TForm11()
{
    Form11 = nullptr;
}

void TForm11::CheckBox1Click()
{
    if (ui->CheckBox1->isChecked())
        platform::setFontColour(ui->Edit1, platform::colours::clRed);
    else
        platform::setFontColour(ui->Edit1, platform::colours::clBlack);
}

void TForm11::CheckBox5Click()
{
    if (ui->CheckBox5->isChecked())
        setPointSize(ui->Edit1, 24);
    else
        setPointSize(ui->Edit1, 8);
}

void TForm11::Button1Click()
{
    platform::navigate(Form11, Form1);
}
