// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit33.h"
#include "levels/Unit33.h"

#include "levels/Unit29.h"
#include "platform/core/Guard.h"
#include "platform/media/MediaPlayer.h"
#include "platform/widgets/Pane.h"
#include "platform/files/TextFile.h"
#include "platform/core/Window.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

TForm33* Form33 = nullptr;

namespace {
const QString kBackCaption = QStringLiteral("السابق");
// Two entries, "mp3" then "wav"; the masks have no dot, so they match any name ending in those letters.
const QStringList kSoundFilter = {QStringLiteral("mp3 (*mp3)"), QStringLiteral("wav (*wav)")};
} // namespace

TForm33::TForm33() : ui(new Ui::TForm33), OpenDialog1(nullptr)
{
    Form33 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);

    platform::bind(ui->Button1, &QPushButton::clicked, this, &TForm33::Button1Click);
    platform::bind(ui->Button4, &QPushButton::clicked, this, &TForm33::Button4Click);
    platform::bind(ui->Button2, &QPushButton::clicked, this, &TForm33::Button2Click);
    FormCreate();
}

TForm33::~TForm33()
{
    Form33 = nullptr;
}

void TForm33::FormCreate()
{
    ui->Button2->setText(kBackCaption);
    // These labels size themselves to their text.
    platform::whenFirstShown(this, [this] {
        for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3})
            platform::fitLabel(label);
    });
}

QFileDialog* TForm33::openDialog()
{
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        OpenDialog1->setNameFilters(kSoundFilter);
    }
    return OpenDialog1;
}

void TForm33::Button1Click()
{
    openDialog()->setDefaultSuffix(QString());
    OpenDialog1->selectNameFilter(kSoundFilter.first());
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    const QString path = OpenDialog1->selectedFiles().first();
    ui->MediaPlayer1->setFileName(path);
    ui->MediaPlayer1->open();
    ui->Label1->setText(path);
    platform::fitLabel(ui->Label1);
}

void TForm33::Button4Click()
{
    platform::replaceMemoText(ui->Memo1, platform::readTextFile(ui->Edit1->text()));
}

void TForm33::Button2Click()
{
    platform::navigate(Form33, Form29);
}
