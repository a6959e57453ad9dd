// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit30.h"
#include "levels/Unit30.h"

#include "levels/Unit29.h"
#include "platform/files/ChainedLists.h"
#include "platform/files/FileOps.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QPushButton>

TForm30* Form30 = nullptr;

TForm30::TForm30() : ui(new Ui::TForm30)
{
    Form30 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);

    // The four lists are chained by their settings alone.
    platform::chainLists(ui->DriveComboBox1, ui->d1, ui->Label1, ui->FilterComboBox1, ui->FileListBox1, ui->Edit1);

    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
}

TForm30::~TForm30()
{
    Form30 = nullptr;
}

// Both names as typed: a bare name resolves in the folder shown, which the
// file list made the current folder. The list is not read again.
void TForm30::Button1Click()
{
    platform::fileops::move(ui->Edit1->text(), ui->Edit2->text());
}

void TForm30::Button2Click()
{
    platform::fileops::remove(ui->Edit1->text());
}

void TForm30::Button3Click()
{
    platform::navigate(Form30, Form29);
}
