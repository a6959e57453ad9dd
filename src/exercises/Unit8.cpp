// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit8.h"
#include "exercises/Unit8.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>
#include <QSlider>

TForm8* Form8 = nullptr;

TForm8::TForm8() : ui(new Ui::TForm8)
{
    Form8 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    PLATFORM_BIND(ui->t1, &QSlider::valueChanged, t1Change);
    PLATFORM_BIND(ui->TR2, &QSlider::valueChanged, TR2Change);
    PLATFORM_BIND(ui->TR3, &QSlider::valueChanged, TR3Change);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    // Called after setupUi because it writes to the edits that the design creates.
    platform::runGuarded([this] { FormCreate(); });
}

TForm8::~TForm8()
{
    Form8 = nullptr;
}

void TForm8::FormCreate()
{
    // A slider emits valueChanged only when its value changes, so an untouched slider would never
    // fill its edit; these give each edit its starting text.
    ui->Edit1->setText(QStringLiteral("0"));
    ui->Edit2->setText(QStringLiteral("0"));
    ui->Edit3->setText(QStringLiteral("0"));
}

void TForm8::t1Change()
{
    // Reads the value back from the slider, so the edit shows its current position.
    ui->Edit1->setText(QString::number(ui->t1->value()));
}

void TForm8::TR2Change()
{
    ui->Edit2->setText(QString::number(ui->TR2->value()));
}

void TForm8::TR3Change()
{
    ui->Edit3->setText(QString::number(ui->TR3->value()));
}

void TForm8::Button2Click()
{
    // Red comes from t1, green from TR2 and blue from TR3, so values of 255, 0 and 0 give pure
    // red. Moving a slider only updates its edit; the window changes colour here, on the click.
    platform::setWidgetColour(Form8, platform::Colour::rgb(ui->t1->value(), ui->TR2->value(), ui->TR3->value()));
}

void TForm8::Button1Click()
{
    platform::navigate(Form8, Form1);
}
