/*
 * Draws a frame around the control that has the keyboard focus. One FocusRing per window listens
 * to the application's focus changes, and follow() decides whether to show the ring and where. An
 * event filter on the focused control calls follow() again when that control moves, resizes, shows
 * or hides. The colour is worked out at each paint, so a new palette needs no extra handling.
 */
#include "platform/core/FocusRing.h"

#include "platform/core/Accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kRingWidth = 2;
constexpr double kLeastContrast = 3.0;

// Relative luminance, 0 for black to 1 for white. Each channel is made linear before weighting:
// 128 becomes about 0.216, not 0.5.
double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The ring: a transparent child of the window stacked above its controls,
// painting only its two-pixel frame, taking no clicks and no focus.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        leaveAccessibleTree(this);
        hide();
        // The signal covers the whole application, so follow() must sort out other windows'
        // controls. The ring first appears at a focus change after this point.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor colour = focusRingColour(parentWidget()->palette());
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), kRingWidth), colour);
        // QRect::bottom() is the last row inside: at height 20 it is 19, so the strip starts at 18
        // and fills rows 18 and 19.
        p.fillRect(QRect(r.left(), r.bottom() - kRingWidth + 1, r.width(), kRingWidth), colour);
        p.fillRect(QRect(r.left(), r.top(), kRingWidth, r.height()), colour);
        p.fillRect(QRect(r.right() - kRingWidth + 1, r.top(), kRingWidth, r.height()), colour);
    }

    // The focused control moved, changed size, was hidden or went.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched == target_)
                follow(target_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow(QWidget* focused)
    {
        if (target_ && target_ != focused)
            target_->removeEventFilter(this);
        QWidget* window = parentWidget();
        const bool ours = focused && focused != window && focused->window() == window;
        if (!ours || !window->testAttribute(Qt::WA_KeyboardFocusChange) || !focused->isVisible()) {
            target_ = ours ? focused : nullptr;
            hide();
            return;
        }
        if (target_ != focused)
            focused->installEventFilter(this);
        target_ = focused;
        const QRect control(focused->mapTo(window, QPoint(0, 0)), focused->size());
        // In window coordinates, an 80 by 20 control at (10, 10) gets an 84 by 24 ring at (8, 8).
        setGeometry(control.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
        // Raised each time, since controls created after the ring would otherwise lie above it.
        raise();
        show();
        update();
    }

    // Becomes null by itself when the control is destroyed, so follow() never touches a dead one.
    QPointer<QWidget> target_;
};
} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusRingColour(const QPalette& windowPalette)
{
    const QColor window = windowPalette.color(QPalette::Window);
    for (const QColor& c : {windowPalette.color(QPalette::Highlight), windowPalette.color(QPalette::WindowText)})
        if (contrastRatio(c, window) >= kLeastContrast)
            return c;
    // On a mid grey of 128, black reaches about 5.3 and white about 3.9, so black is taken.
    return contrastRatio(Qt::black, window) >= contrastRatio(Qt::white, window) ? QColor(Qt::black) : QColor(Qt::white);
}

// The window owns the ring as its parent. Each call adds another ring, so one call per window is
// enough.
void showKeyboardFocus(QWidget* window)
{
    new FocusRing(window);
}

} // namespace platform
