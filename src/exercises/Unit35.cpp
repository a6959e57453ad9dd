// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit35.h"
#include "exercises/Unit35.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QListWidget>
#include <QPushButton>

TForm35* Form35 = nullptr;

namespace {
constexpr int kItemHeight = 13;

// The list box's selected index: the selected row, or -1 when none is selected.
int itemIndex(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}
} // namespace

TForm35::TForm35() : ui(new Ui::TForm35)
{
    Form35 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    for (int i = 0; i < ui->ListBox1->count(); ++i)
        ui->ListBox1->item(i)->setSizeHint(QSize(0, kItemHeight));
    PLATFORM_BIND(ui->ListBox1, &QListWidget::itemSelectionChanged, ListBox1Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm35::~TForm35()
{
    Form35 = nullptr;
}

void TForm35::ListBox1Click()
{
    if (itemIndex(ui->ListBox1) == 0)
        platform::setFontColour(ui->Label1, platform::colours::clRed);
}

void TForm35::Button1Click()
{
    platform::navigate(Form35, Form1);
}
