#include "platform/core/Window.h"

#include "platform/core/Colour.h"
#include "platform/core/FocusRing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QEvent>
#include <QEventLoop>
#include <QGlyphRun>
#include <QLabel>
#include <QMarginsF>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frame of an ordinary sizeable window on a common Linux desktop, used to turn
// a designed outer size into the client size Qt sets until the window
// manager has framed the window and its real frame is known.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 31;

// The keys of the desktop the designs were drawn for: Enter presses the push
// button that has the focus (Qt does that by itself only in dialogs), and Tab
// leaves a memo for the next control instead of typing a tab into it.
void giveDesktopKeys(QWidget* w)
{
    for (QPushButton* button : w->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    for (QPlainTextEdit* memo : w->findChildren<QPlainTextEdit*>())
        memo->setTabChangesFocus(true);
    for (QTextEdit* memo : w->findChildren<QTextEdit*>())
        memo->setTabChangesFocus(true);
}

// A check box or radio button takes a click anywhere inside its bounds, as
// the designs' controls do; Qt's take it only on their mark and caption.
class WholeBoxClicks : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect hit = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
        if (!button->rect().contains(at) || hit.contains(at) || hit.isEmpty())
            return false;
        // The same press, moved onto the part Qt takes.
        const QPoint inside(std::clamp(at.x(), hit.left(), hit.right()), std::clamp(at.y(), hit.top(), hit.bottom()));
        QMouseEvent moved(type, inside, button->mapToGlobal(inside), mouse->button(), mouse->buttons(),
                          mouse->modifiers());
        QCoreApplication::sendEvent(button, &moved);
        return true;
    }
};

// Gives a sizeable window its designed outer size from its real frame, once
// the window manager has framed it, then goes.
class OuterSize : public QObject {
public:
    OuterSize(QWidget* window, QSize outer) : QObject(window), outer_(outer) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != parent() || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const QSize frame = w->frameGeometry().size() - w->size();
        if (w->isVisible() && (frame.width() > 0 || frame.height() > 0)) {
            w->removeEventFilter(this);
            deleteLater();
            w->resize(outer_ - frame);
        }
        return false;
    }

private:
    QSize outer_;
};

// An empty caption is an empty title bar; Qt would show the program's name
// in its place, so the title the window manager gets is a blank.
void keepTitleBarEmpty(QWidget* w)
{
    whenFirstShown(w, [w] {
        if (w->windowTitle().isEmpty() && w->windowHandle())
            w->windowHandle()->setTitle(QStringLiteral(" "));
    });
}

// Runs its work on the first show of the window it watches, then goes.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            const std::function<void()> work = std::move(work_);
            deleteLater();
            work();
        }
        return false;
    }

private:
    std::function<void()> work_;
};
} // namespace

void applyWindowDesign(QWidget* w)
{
    const QString border = w->property("border").toString();
    const QSize client = w->size();
    if (border == QLatin1String("sizeable")) {
        w->setWindowFlags(Qt::Window);
        const int ow = w->property("outerWidth").toInt();
        const int oh = w->property("outerHeight").toInt();
        if (ow > 0 && oh > 0) {
            w->resize(ow - kFrameWidth, oh - kFrameHeight);
            new OuterSize(w, QSize(ow, oh));
        }
    } else {
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        w->setFixedSize(client);
    }
    const QVariant left = w->property("designLeft");
    const QVariant top = w->property("designTop");
    if (left.isValid() && top.isValid())
        w->move(left.toInt(), top.toInt());
    keepDesignScheme(w);
    const QString colour = w->property("colour").toString();
    if (!colour.isEmpty())
        setWidgetColour(w, Colour::fromName(colour));
    if (w->property("createdDisabled").toBool())
        w->setEnabled(false);
    giveDesktopKeys(w);
    auto* clicks = new WholeBoxClicks(w);
    for (QAbstractButton* box : w->findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            box->installEventFilter(clicks);
    if (w->windowTitle().isEmpty())
        keepTitleBarEmpty(w);
    showKeyboardFocus(w);
}

void takeClicksInside(QAbstractButton* box)
{
    QWidget* w = box->window();
    WholeBoxClicks* clicks = nullptr;
    for (QObject* child : w->children())
        if (auto* c = dynamic_cast<WholeBoxClicks*>(child))
            clicks = c;
    if (!clicks)
        clicks = new WholeBoxClicks(w);
    box->installEventFilter(clicks);
}

namespace {
// Gives each window a dialog opens (a child window) the dialog's direction.
class SameDirection : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
                readInLanguageDirection(static_cast<QWidget*>(child));
        }
        return false;
    }
};
} // namespace

Qt::LayoutDirection languageDirection()
{
    //: "RTL" in languages read right to left, as Qt's own translations say it; "LTR" in the others.
    return QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION") == QLatin1String("RTL")
        ? Qt::RightToLeft
        : Qt::LeftToRight;
}

void readInLanguageDirection(QWidget* dialog)
{
    dialog->setLayoutDirection(languageDirection());
    if (!dialog->property("readsInLanguageDirection").toBool()) {
        dialog->setProperty("readsInLanguageDirection", true);
        dialog->installEventFilter(new SameDirection(dialog));
    }
}

void showWindow(QWidget* w)
{
    w->show();
    // The offscreen platform of the tests has no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
    w->activateWindow();
}

void hideWindow(QWidget* w)
{
    w->hide();
}

void navigate(QWidget* from, QWidget* to, MoveOrder order)
{
    if (order == MoveOrder::HideFirst)
        hideWindow(from);
    showWindow(to);
    if (order == MoveOrder::ShowFirst)
        hideWindow(from);
}

void whenFirstShown(QWidget* window, std::function<void()> work)
{
    if (window->isVisible())
        work();
    else
        new FirstShow(window, std::move(work));
}

namespace {
// How far the glyphs of a label's line reach past the line's box (marks
// above, dots and tails below, a first letter's swash), on each side; the
// line laid out as the label lays it out, its direction set by its first
// letter. Zero or less where they stay inside.
QMarginsF inkPastLine(const QLabel* label, qreal* lineHeight)
{
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1 << 20);
    layout.endLayout();
    *lineHeight = line.height();
    QRectF ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    if (ink.isNull())
        return QMarginsF(-1, -1, -1, -1);
    const QRectF box(line.x(), line.y(), line.naturalTextWidth(), line.height());
    return QMarginsF(box.left() - ink.left(), box.top() - ink.top(), ink.right() - box.right(),
                     ink.bottom() - box.bottom());
}

int pixelsPast(qreal by)
{
    return std::max(0, int(std::ceil(by)));
}
} // namespace

void fitLabel(QLabel* label)
{
    const int right = label->geometry().right();
    label->setContentsMargins(0, 0, 0, 0);
    if (!label->text().isEmpty()) {
        qreal height = 0;
        const QMarginsF past = inkPastLine(label, &height);
        label->setContentsMargins(pixelsPast(past.left()), pixelsPast(past.top()), pixelsPast(past.right()),
                                  pixelsPast(past.bottom()));
    }
    label->adjustSize();
    if (label->property("keepsRightEdge").toBool())
        label->move(right + 1 - label->width(), label->y());
}

void placeLineInside(QLabel* label)
{
    if (label->text().isEmpty())
        return;
    qreal height = 0;
    const QMarginsF past = inkPastLine(label, &height);
    // Where the ink lies, from the line's top.
    const int top = int(std::floor(-past.top()));
    const int bottom = int(std::ceil(height + past.bottom()));
    const QRect box = label->geometry();
    if ((top >= 0 && bottom <= box.height()) || bottom - top > box.height())
        return;
    // The ink centred in the designed box: the line's top goes this far
    // below the box's top (above it where negative), and the label's own
    // rectangle, which a transparent label does not show, reaches as far.
    const int lineTop = (box.height() - (bottom - top)) / 2 - top;
    if (lineTop < 0) {
        label->setGeometry(box.adjusted(0, lineTop, 0, 0));
    } else {
        label->setContentsMargins(0, lineTop, 0, 0);
        label->setGeometry(box.adjusted(0, 0, 0, lineTop));
    }
}

void fitLabelsWhenShown(QWidget* window, std::function<bool(const QLabel*)> which)
{
    whenFirstShown(window, [window, which = std::move(which)] {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (!which || which(label))
                fitLabel(label);
    });
}

namespace {
// How long a window shown without a fade is waited for: a window manager
// that keeps it off the screen does not hold the caller up for longer than
// a fade would have.
constexpr int kFirstFrameWait = 2000;

// Ends a wait once the window system has shown the window: its first frame is
// painted as that exposure is handled, before the wait returns.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow* window, QEventLoop* wait) : wait_(wait) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            wait_->quit();
        return false;
    }

private:
    QEventLoop* wait_;
};

void waitForFirstFrame(QWidget* w)
{
    if (w->testAttribute(Qt::WA_Mapped) || !w->windowHandle())
        return;
    QEventLoop wait;
    ExposeWatch watch(w->windowHandle(), &wait);
    QTimer::singleShot(kFirstFrameWait, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

void fadeIn(QWidget* w, int milliseconds)
{
    if (milliseconds <= 0) {
        w->setWindowOpacity(1.0);
        w->show();
        waitForFirstFrame(w);
        return;
    }
    w->setWindowOpacity(0.0);
    w->show();
    // Qt's animation timer steps the opacity while the caller waits in a loop
    // of its own: the window paints, and the learner's input waits in the
    // queue until the caller is back in the program's loop.
    QPropertyAnimation fade(w, "windowOpacity");
    fade.setDuration(milliseconds);
    fade.setStartValue(0.0);
    fade.setEndValue(1.0);
    QEventLoop wait;
    QObject::connect(&fade, &QAbstractAnimation::finished, &wait, &QEventLoop::quit);
    fade.start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    w->setWindowOpacity(1.0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
