// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit25.h"
#include "levels/Unit25.h"

#include "levels/Unit19.h"
#include "levels/Controls.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm25* Form25 = nullptr;

TForm25::TForm25() : ui(new Ui::TForm25)
{
    Form25 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm25::~TForm25()
{
    Form25 = nullptr;
}

void TForm25::Button1Click()
{
    platform::navigate(Form25, Form19);
}
