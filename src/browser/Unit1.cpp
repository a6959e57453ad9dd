// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit1.h"
#include "browser/Unit1.h"

#include "browser/Catalogue.h"
#include "browser/Unit18.h"
#include "levels/Unit19.h"
#include "platform/pictures/Bitmap.h"
#include "platform/core/Accessibility.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QTime>
#include <QTimer>

#include <algorithm>

TForm1* Form1 = nullptr;

namespace {
// The window's picture, an 800 x 501 bitmap drawn under its labels.
const char kPicture[] = ":/pictures/main.bmp";
constexpr int kPropertyPaneWidth = 209;

constexpr int kClockInterval = 1000;

// The exit animation: passes of (right, down, wider, taller, close).
constexpr int kExitPasses = 20;
constexpr int kExitStepRight = 45;
constexpr int kExitStepDown = 1;
constexpr int kExitGrowth = 1;

const char kWindows9x[] = "Windows 9x   ";
const char kWindowsNt[] = "Windows NT xp";
const char kVersionLead[] = "تشغيل على ويندوز: ";
const char kBuildLead[] = " (Build ";
const char kBuildClose[] = ") ";
// Line feed before carriage return, as the report has always written it.
const char kVersionLineBreak[] = "\n\r";
const char kUpdateLead[] = "تحديث: ";
} // namespace

namespace browser {

QStringList versionReport(const platform::SystemVersion& version)
{
    QStringList boxes;
    if (version.platformId == 1)
        boxes << QString::fromUtf8(kWindows9x);
    else if (version.platformId == 2)
        boxes << QString::fromUtf8(kWindowsNt);
    boxes << QString::fromUtf8(kVersionLead) + QString::number(version.major) + QLatin1Char('.')
                 + QString::number(version.minor) + QString::fromUtf8(kBuildLead) + QString::number(version.build)
                 + QString::fromUtf8(kBuildClose) + QString::fromUtf8(kVersionLineBreak)
                 + QString::fromUtf8(kUpdateLead) + version.servicePack;
    return boxes;
}

QString clockFormat(const QString& longTimeFormat)
{
    QString format;
    bool quoted = false;
    bool afterZone = false;
    for (const QChar c : longTimeFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            // The zone goes with the blanks that part it from the time.
            while (format.endsWith(QLatin1Char(' ')))
                format.chop(1);
            afterZone = format.isEmpty();
            continue;
        }
        if (afterZone && c == QLatin1Char(' '))
            continue;
        afterZone = false;
        format += c;
    }
    format.replace(QLatin1String(" ()"), QString());
    format.replace(QLatin1String("()"), QString());
    return format;
}

} // namespace browser

TForm1::TForm1(int fadeMilliseconds) : ui(new Ui::TForm1), Timer1(new QTimer(this))
{
    Form1 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::runGuarded([this] {
        ui->Image1->setPixmap(QPixmap::fromImage(platform::bitmap::decodeResource(QString::fromLatin1(kPicture))));
    });
    // The labels under the picture are never seen, and the bevel is
    // decoration that says nothing: a screen reader leaves them out.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label != ui->Image1)
            platform::leaveAccessibleTree(label);
    platform::leaveAccessibleTree(ui->Bevel1);
    version_ = platform::systemVersion();
    // The clock runs from the window's creation on, visible or hidden.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kClockInterval);
    PLATFORM_BIND(Timer1, &QTimer::timeout, Timer1Timer);
    Timer1->start();

    for (const browser::ToolRow& row : browser::kCatalogue) {
        exerciseButtons_.append(findChild<QPushButton*>(QLatin1String(row.button)));
        descriptionPanes_.append(findChild<QPlainTextEdit*>(QLatin1String(row.descriptionPane)));
        if (row.propertyPane)
            propertyPanes_.append(findChild<QPlainTextEdit*>(QLatin1String(row.propertyPane)));
        nameToolSet(row);
    }
    ui->Edit2->setPalette([this] {
        QPalette p = ui->Edit2->palette();
        p.setColor(QPalette::Text, Qt::blue);
        return p;
    }());

    PLATFORM_BIND(ui->ud1, &platform::UpDown::clicked, ud1Click);
    // The design gives each exercise button a click handler of its own
    // (Button1Click ...); one function runs them all, from the catalogue.
    for (int tool = 0; tool < browser::kToolCount; ++tool) {
        const platform::Handler handler{QByteArray(browser::kCatalogue[tool].button) + "Click",
                                        QByteArrayLiteral("ExerciseButtonClick")};
        connect(exerciseButtons_[tool], &QPushButton::clicked, this, [this, tool, handler] {
            platform::runHandler(this, handler, [this, tool] { ExerciseButtonClick(tool); });
        });
    }
    PLATFORM_BIND(ui->Button37, &QPushButton::clicked, Button37Click);
    PLATFORM_BIND(ui->Button38, &QPushButton::clicked, Button38Click);
    PLATFORM_BIND(ui->Button39, &QPushButton::clicked, Button39Click);
    PLATFORM_BIND(ui->Button40, &QPushButton::clicked, Button40Click);
    PLATFORM_BIND(ui->Button41, &QPushButton::clicked, Button41Click);

    ui->ud1->setAssociate(ui->Edit1);
    FormCreate(fadeMilliseconds);
}

TForm1::~TForm1()
{
    Form1 = nullptr;
}

void TForm1::FormCreate(int fadeMilliseconds)
{
    hide();
    // Without a fade no frame can be painted before tool 0 is in place, so the
    // window is shown once it is: the panes that tool 0 hides then never lay
    // out their text for a frame nobody would see.
    const bool fades = fadeMilliseconds > 0;
    paintOnlyThePicturesTop();
    if (fades) {
        hideCoveredPanes();
        platform::fadeIn(this, fadeMilliseconds);
        show();
    }
    for (QPlainTextEdit* pane : propertyPanes_) {
        pane->resize(kPropertyPaneWidth, pane->height());
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // Tool 0, without the step handler.
    hideToolSet();
    showTool(0);
    for (QPlainTextEdit* pane : descriptionPanes_ + propertyPanes_)
        pane->setReadOnly(true);
    ui->Edit1->setReadOnly(true);
    ui->Edit2->setReadOnly(true);
    if (!fades)
        platform::fadeIn(this, 0);
}

void TForm1::nameToolSet(const browser::ToolRow& row)
{
    // A screen reader tells which tool each exercise button and pane is of.
    const QString tool = QString::fromUtf8(row.name);
    QPushButton* button = exerciseButtons_.constLast();
    button->setAccessibleName(tr("%1: the example of %2").arg(button->text(), tool));
    descriptionPanes_.constLast()->setAccessibleName(tr("The tool explained: %1").arg(tool));
    if (row.propertyPane)
        propertyPanes_.constLast()->setAccessibleName(tr("The most important properties: %1").arg(tool));
}

void TForm1::paintOnlyThePicturesTop()
{
    // The picture covers the whole window with opaque pixels, and the labels
    // under it have their texts drawn into it: what lies under the picture is
    // never seen, and is not painted.
    const QPixmap picture = ui->Image1->pixmap();
    const QSize covered = picture.deviceIndependentSize().toSize();
    if (!picture.hasAlphaChannel() && covered.width() >= width() && covered.height() >= height()
        && ui->Image1->geometry().topLeft() == QPoint(0, 0))
        ui->Image1->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TForm1::hideCoveredPanes()
{
    // The design shows every pane, in two stacks of panes of one place and
    // size; only the pane on top of each stack can be seen. The others are
    // kept hidden while the window fades in in its design state, so that its
    // frame lays out and paints the two texts it shows, not all 64.
    const QObjectList& stacking = children(); // bottom first
    QList<QWidget*> above;
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
        auto* pane = qobject_cast<QPlainTextEdit*>(*it);
        if (!pane || pane->isHidden())
            continue;
        const bool covered = std::any_of(above.cbegin(), above.cend(), [pane](const QWidget* top) {
            return top->geometry().contains(pane->geometry());
        });
        if (covered)
            pane->hide();
        else
            above.append(pane);
    }
}

void TForm1::hideToolSet()
{
    for (QPushButton* b : exerciseButtons_)
        b->hide();
    for (QPlainTextEdit* pane : descriptionPanes_ + propertyPanes_)
        pane->hide();
}

void TForm1::showTool(int tool)
{
    const browser::ToolRow& row = browser::toolRow(tool);
    QPushButton* button = exerciseButtons_[tool];
    button->show();
    if (row.action == browser::Action::Disabled)
        button->setEnabled(false);
    findChild<QPlainTextEdit*>(QLatin1String(row.descriptionPane))->show();
    if (row.propertyPane)
        findChild<QPlainTextEdit*>(QLatin1String(row.propertyPane))->show();
    ui->Edit4->setText(QString::fromUtf8(row.name));
    ui->Edit2->setText(QString::fromUtf8(row.page));
}

void TForm1::ud1Click()
{
    hideToolSet();
    showTool(ui->ud1->position());
}

void TForm1::ExerciseButtonClick(int tool)
{
    const browser::ToolRow& row = browser::toolRow(tool);
    switch (row.action) {
    case browser::Action::Show:
        platform::navigate(Form1, row.target());
        break;
    case browser::Action::Message:
        platform::showMessage(QString::fromUtf8(row.message));
        break;
    case browser::Action::Disabled:
        break;
    }
}

void TForm1::Button37Click()
{
    // The place and size are carried along here rather than read back each step:
    // once the first close has hidden the window, the platform no longer keeps
    // the frame and the client position in step. The window stays fixed in size
    // for the user; each step fixes it at its new size.
    QPoint place = pos();
    QSize size = this->size();
    for (int pass = 0; pass < kExitPasses; ++pass) {
        place.rx() += kExitStepRight;
        move(place);
        place.ry() += kExitStepDown;
        move(place);
        size.rwidth() += kExitGrowth;
        setFixedSize(size);
        size.rheight() += kExitGrowth;
        setFixedSize(size);
        close(); // the first close ends the program's event loop
    }
}

void TForm1::Button38Click()
{
    platform::navigate(Form1, Form18, platform::MoveOrder::HideFirst);
}

void TForm1::Button39Click()
{
    platform::navigate(Form1, Form19);
}

void TForm1::Button40Click()
{
    // Setting the interval it already has: the clock is neither restarted nor sped up.
    if (Timer1->interval() != kClockInterval)
        Timer1->setInterval(kClockInterval);
}

void TForm1::Timer1Timer()
{
    const QLocale locale = QLocale::system();
    ui->Button40->setText(locale.toString(QTime::currentTime(), browser::clockFormat(locale.timeFormat(QLocale::LongFormat))));
}

void TForm1::Button41Click()
{
    for (const QString& text : browser::versionReport(version_))
        platform::showMessage(text);
}
