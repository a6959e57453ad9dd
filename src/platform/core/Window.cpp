#include "platform/core/Window.h"

#include "platform/core/Colour.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
// Frame of an ordinary sizeable window on a common Linux desktop, used to turn
// a designed outer size into the client size Qt sets.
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
        if (ow > 0 && oh > 0)
            w->resize(ow - kFrameWidth, oh - kFrameHeight);
    } else {
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        w->setFixedSize(client);
    }
    const QVariant left = w->property("designLeft");
    const QVariant top = w->property("designTop");
    if (left.isValid() && top.isValid())
        w->move(left.toInt(), top.toInt());
    const QString colour = w->property("colour").toString();
    if (!colour.isEmpty())
        setWidgetColour(w, Colour::fromName(colour));
    if (w->property("createdDisabled").toBool())
        w->setEnabled(false);
    giveDesktopKeys(w);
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

void fitLabelsWhenShown(QWidget* window, std::function<bool(const QLabel*)> which)
{
    whenFirstShown(window, [window, which = std::move(which)] {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (!which || which(label))
                label->adjustSize();
    });
}

void fadeIn(QWidget* w, int milliseconds)
{
    if (milliseconds <= 0) {
        w->setWindowOpacity(1.0);
        w->show();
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
