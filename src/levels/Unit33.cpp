// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit33.h"
#include "levels/Unit33.h"

#include "levels/Unit29.h"
#include "platform/core/FileDialog.h"
#include "platform/core/Guard.h"
#include "platform/media/MediaPlayer.h"
#include "platform/core/Messages.h"
#include "platform/files/TextLoader.h"
#include "platform/core/Window.h"
#include "platform/widgets/Pane.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

TForm33* Form33 = nullptr;

namespace {
const QString kBackCaption = QStringLiteral("السابق");
// Two entries, "mp3" then "wav"; the masks have no dot, so they match any name ending in those letters.
const QStringList kSoundFilter = {QStringLiteral("mp3 (*mp3)"), QStringLiteral("wav (*wav)")};
// The strip along the foot of the window where a long load shows its progress.
constexpr QRect kTextProgressPlace(0, 435, 688, 11);
} // namespace

TForm33::TForm33() : ui(new Ui::TForm33), OpenDialog1(nullptr)
{
    Form33 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::useLeftToRightParagraphs(ui->Memo1);

    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    // The label shows the sound file once the player has opened it: at
    // once, or when the media system has read a file that takes it longer.
    connect(ui->MediaPlayer1, &platform::MediaPlayer::opened, this, [this] {
        ui->Label1->setText(ui->MediaPlayer1->fileName());
        platform::fitLabel(ui->Label1);
    });
    setUpTextLoading();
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

platform::FileDialog* TForm33::openDialog()
{
    if (!OpenDialog1) {
        OpenDialog1 = new platform::FileDialog(this, platform::FileDialog::Purpose::Open);
        platform::readInLanguageDirection(OpenDialog1);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setNameFilters(kSoundFilter);
    }
    return OpenDialog1;
}

void TForm33::setUpTextLoading()
{
    textLoader_ = new platform::TextLoader(ui->Memo1, this);
    textProgress_ = new QProgressBar(this);
    textProgress_->setObjectName(QStringLiteral("TextProgress"));
    textProgress_->setGeometry(kTextProgressPlace);
    textProgress_->setTextVisible(false);
    textProgress_->hide();
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setEnabled(false);
    connect(cancel, &QShortcut::activated, textLoader_, &platform::TextLoader::cancel);
    // While a sound file opens as well, Esc stops one load, then the other.
    connect(cancel, &QShortcut::activatedAmbiguously, textLoader_, &platform::TextLoader::cancel);
    // Esc works as soon as the load goes on past the press; the progress
    // shows a moment later, so that a load of a moment does not flash it.
    connect(textLoader_, &platform::TextLoader::busyChanged, this, [this, cancel](bool busy) {
        cancel->setEnabled(busy);
        if (!busy)
            textProgress_->hide();
    });
    connect(textLoader_, &platform::TextLoader::progress, this, [this](int percent) {
        textProgress_->setValue(percent);
        textProgress_->show();
    });
    connect(textLoader_, &platform::TextLoader::failed, this, [](const QString& message) { platform::showError(message); });
}

void TForm33::Button1Click()
{
    openDialog()->setDefaultSuffix(QString());
    OpenDialog1->selectNameFilter(kSoundFilter.first());
    // The path chosen is the file's shown name, which leads back to its bytes
    // whatever they are.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->chosenPath().isEmpty())
        return;
    const QString path = OpenDialog1->chosenPath();
    ui->MediaPlayer1->setFileName(path);
    ui->MediaPlayer1->open();
}

// A file taken within a moment is in the memo when the handler returns; a
// longer one fills it when it is whole, the window going on meanwhile.
void TForm33::Button4Click()
{
    textLoader_->load(ui->Edit1->text());
}

void TForm33::Button2Click()
{
    platform::navigate(Form33, Form29);
}
