#include "levels/Unit28.h"
#include "ui_Unit28.h"

#include "levels/Unit29.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm28* Form28 = nullptr;

TForm28::TForm28() : ui(new Ui::TForm28)
{
    Form28 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::bind(ui->Button4, &QPushButton::clicked, this, &TForm28::Button4Click);
}

TForm28::~TForm28()
{
    delete ui;
}

void TForm28::Button4Click()
{
    platform::showWindow(Form29);
    platform::hideWindow(Form28);
}
