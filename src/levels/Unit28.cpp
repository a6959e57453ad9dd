// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit28.h"
#include "levels/Unit28.h"

#include "levels/Controls.h"
#include "levels/Unit29.h"
#include "platform/files/FileOps.h"
#include "platform/core/Guard.h"
#include "platform/core/LongWork.h"
#include "platform/core/Window.h"
#include "platform/widgets/Pane.h"

#include <QPushButton>

#include <memory>

TForm28* Form28 = nullptr;

TForm28::TForm28() : ui(new Ui::TForm28)
{
    Form28 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    platform::useLeftToRightParagraphs(ui->Memo1);
    // A long copy shows its progress over the band's button.
    copying_ = new platform::LongWork(ui->Button5, tr("Copying the file"));
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button5, &QPushButton::clicked, Button5Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
}

TForm28::~TForm28()
{
    Form28 = nullptr;
}

// Rename or move; the band's labels tell the learner why it may not happen,
// so its result is not shown.
void TForm28::Button1Click()
{
    platform::fileops::move(ui->Edit1->text(), ui->Edit2->text());
}

// The source is opened and the destination made at once; the bytes of a
// big file are copied while the window goes on, and Esc leaves the
// destination as it was.
void TForm28::Button5Click()
{
    auto copy = std::make_shared<platform::fileops::Copying>(ui->Edit5->text(), ui->Edit6->text());
    copying_->start([copy = std::move(copy)](platform::WorkSteps& steps) {
        copy->finish(&steps);
        return platform::LongWork::Outcome();
    });
}

// Delete shows nothing either: a folder, a missing or a read-only file stays.
void TForm28::Button2Click()
{
    platform::fileops::remove(ui->Edit3->text());
}

void TForm28::Button3Click()
{
    platform::fileops::create(ui->Edit4->text());
}

void TForm28::Button4Click()
{
    platform::navigate(Form28, Form29);
}
