#include "levels/Unit24.h"
#include "ui_Unit24.h"

#include "levels/Unit20.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm24* Form24 = nullptr;

TForm24::TForm24() : ui(new Ui::TForm24)
{
    Form24 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm24::Button2Click);
}

TForm24::~TForm24()
{
    delete ui;
}

void TForm24::Button2Click()
{
    platform::showWindow(Form20);
    platform::hideWindow(Form24);
}
