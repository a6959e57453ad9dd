#include "levels/Unit33.h"
#include "ui_Unit33.h"

#include "levels/Unit29.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QPushButton>

TForm33* Form33 = nullptr;

TForm33::TForm33() : ui(new Ui::TForm33)
{
    Form33 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    ui->Button2->setText(QStringLiteral("السابق"));
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm33::Button2Click);
}

TForm33::~TForm33()
{
    delete ui;
}

void TForm33::Button2Click()
{
    platform::showWindow(Form29);
    platform::hideWindow(Form33);
}
