// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit37.h"
#include "exercises/Unit37.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TForm37* Form37 = nullptr;

namespace {
// The radio group's selected index: its checked item, or -1 before any is chosen.
int itemIndex(const QGroupBox* group)
{
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}
} // namespace

TForm37::TForm37() : ui(new Ui::TForm37)
{
    Form37 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    // The group keeps its own colour whatever colour the window takes.
    platform::setWidgetColour(ui->RadioGroup1, platform::colours::clMaroon);
    platform::fitLabelsWhenShown(this);
    auto* items = new QButtonGroup(ui->RadioGroup1);
    for (QRadioButton* item : ui->RadioGroup1->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        items->addButton(item);
    PLATFORM_BIND(items, &QButtonGroup::buttonClicked, RadioGroup1Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm37::~TForm37()
{
    Form37 = nullptr;
}

void TForm37::RadioGroup1Click()
{
    using namespace platform::colours;
    if (itemIndex(ui->RadioGroup1) == 0)
        platform::setWidgetColour(Form37, clGreen);
    if (itemIndex(ui->RadioGroup1) == 1)
        platform::setWidgetColour(Form37, clBlue);
    if (itemIndex(ui->RadioGroup1) == 2)
        platform::setWidgetColour(Form37, clRed);
}

void TForm37::Button1Click()
{
    platform::navigate(Form37, Form1, platform::MoveOrder::HideFirst);
}
