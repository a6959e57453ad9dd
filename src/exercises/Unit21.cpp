// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit21.h"
#include "exercises/Unit21.h"

#include "browser/Unit1.h"
#include "levels/Unit20.h"
#include "platform/pictures/Bitmap.h"
#include "platform/core/Colour.h"
#include "platform/core/Components.h"
#include "platform/widgets/FontDialog.h"
#include "platform/widgets/FontLadder.h"
#include "platform/core/Guard.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"

#include <QColorDialog>
#include <QPixmap>
#include <QPushButton>

TForm21* Form21 = nullptr;

namespace {

// The picture of the font dialog, a 512 x 384 bitmap.
const char kPicture[] = ":/pictures/fontdialog.bmp";

// The size "restore" gives both labels, whatever they had.
constexpr int kRestoredSize = 8;

void setSize(QLabel* label, int points)
{
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
    platform::fitLabel(label);
}

} // namespace

TForm21::TForm21() : ui(new Ui::TForm21)
{
    Form21 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::runGuarded([this] {
        ui->Image1->setPixmap(QPixmap::fromImage(platform::bitmap::decodeResource(QString::fromLatin1(kPicture))));
    });
    ui->Label2->setText(QString::fromUtf8(settings::kContactNumber));
    // The name label asks for a Western font; the number label for the default one.
    platform::setFontScript(ui->Label1, QFontDatabase::Latin);
    platform::fitLabelsWhenShown(this, [this](const QLabel* l) { return l != ui->Image1; });
    // The two dialogs are made on their first use (below), by their buttons
    // or by whatever looks at the window's components.
    platform::madeOnFirstUse(this, QStringLiteral("c"), [this] { return colourDialog(); });
    platform::madeOnFirstUse(this, QStringLiteral("C1"), [this] { return fontDialog(); });

    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    PLATFORM_BIND(ui->Button5, &QPushButton::clicked, Button5Click);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
    PLATFORM_BIND(ui->Button6, &QPushButton::clicked, Button6Click);
    PLATFORM_BIND(ui->Button7, &QPushButton::clicked, Button7Click);
}

TForm21::~TForm21()
{
    Form21 = nullptr;
}

QList<QLabel*> TForm21::samples() const
{
    return {ui->Label1, ui->Label2};
}

void TForm21::Button1Click()
{
    for (QLabel* label : samples())
        setSize(label, platform::fontSizeUp(label->font().pointSize()));
}

void TForm21::Button2Click()
{
    for (QLabel* label : samples())
        setSize(label, platform::fontSizeDown(label->font().pointSize()));
}

void TForm21::Button3Click()
{
    for (QLabel* label : samples())
        setSize(label, kRestoredSize);
}

// The two dialogs are made on their first use: building them costs the
// program's start-up more than most windows do.
QColorDialog* TForm21::colourDialog()
{
    if (!c) {
        c = new QColorDialog(this);
        platform::readInLanguageDirection(c);
        c->setObjectName(QStringLiteral("c"));
        c->setOption(QColorDialog::DontUseNativeDialog);
        c->setCurrentColor(Qt::black);
    }
    return c;
}

platform::FontDialog* TForm21::fontDialog()
{
    if (!C1) {
        C1 = new platform::FontDialog(this);
        C1->setObjectName(QStringLiteral("C1"));
    }
    return C1;
}

void TForm21::Button5Click()
{
    const QColor shown = colourDialog()->currentColor();
    if (c->exec() == QDialog::Accepted) {
        const QColor chosen = c->selectedColor();
        for (QLabel* label : samples())
            platform::setFontColour(label, platform::Colour::rgb(chosen.red(), chosen.green(), chosen.blue()));
    } else {
        // A cancelled dialog opens next time at the colour it had, not at
        // whatever the learner pointed at before cancelling.
        c->setCurrentColor(shown);
    }
}

void TForm21::Button4Click()
{
    if (!fontDialog()->execute())
        return;
    for (QLabel* label : samples()) {
        platform::applyFont(label, C1->currentFont());
        platform::fitLabel(label);
    }
}

void TForm21::Button6Click()
{
    platform::navigate(Form21, Form20);
}

void TForm21::Button7Click()
{
    platform::navigate(Form21, Form1, platform::MoveOrder::HideFirst);
}
