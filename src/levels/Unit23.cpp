#include "levels/Unit23.h"
#include "ui_Unit23.h"

#include "levels/Unit20.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm23* Form23 = nullptr;

TForm23::TForm23() : ui(new Ui::TForm23)
{
    Form23 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm23::Button2Click);
}

TForm23::~TForm23()
{
    delete ui;
}

void TForm23::Button2Click()
{
    platform::showWindow(Form20);
    platform::hideWindow(Form23);
}
