// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit3.h"
#include "exercises/Unit3.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm3* Form3 = nullptr;

TForm3::TForm3() : ui(new Ui::TForm3)
{
    Form3 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    // Labels size themselves to their text.
    platform::fitLabelsWhenShown(this);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm3::~TForm3()
{
    Form3 = nullptr;
}

void TForm3::Button1Click()
{
    platform::navigate(Form3, Form1);
}
