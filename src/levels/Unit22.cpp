// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit22.h"
#include "levels/Unit22.h"

#include "levels/Unit20.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

TForm22* Form22 = nullptr;

TForm22::TForm22() : ui(new Ui::TForm22)
{
    Form22 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    // Bound after setup, so the bar keeps the value from its design until the slider first moves.
    PLATFORM_BIND(ui->TrackBar1, &QSlider::valueChanged, TrackBar1Change);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm22::~TForm22()
{
    Form22 = nullptr;
}

void TForm22::TrackBar1Change()
{
    // The value is copied unscaled: a slider at 40 asks for 40 on the bar. QProgressBar ignores a
    // value outside its own range.
    ui->ProgressBar1->setValue(ui->TrackBar1->value());
}

void TForm22::Button1Click()
{
    platform::navigate(Form22, Form20);
}
