#include "platform/core/FocusRing.h"

#include "platform/core/Accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The inner band, of the colour that stands out from the window's, and the
// outer one, of the other colour, which stands out where the ground under
// the ring (a picture, a neighbour) is near the first.
constexpr int kInnerWidth = 2;
constexpr int kOuterWidth = 1;
constexpr int kRingWidth = kInnerWidth + kOuterWidth;
const char kRingProperty[] = "_tutor_focusRing";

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

// A frame of the given width along the sides of r that are listed in sides.
void fillFrame(QPainter& p, const QRect& r, int width, Qt::Edges sides, const QColor& colour)
{
    if (sides & Qt::TopEdge)
        p.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    if (sides & Qt::BottomEdge)
        p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    if (sides & Qt::LeftEdge)
        p.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    if (sides & Qt::RightEdge)
        p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

// The colour a control stands on: what its parent paints behind it.
QColor groundOf(const QWidget* control)
{
    const QWidget* parent = control->parentWidget() ? control->parentWidget() : control;
    return parent->palette().color(parent->backgroundRole());
}

// The ring: a transparent child of the window stacked above its controls,
// painting only its frame, taking no clicks and no focus.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        leaveAccessibleTree(this);
        hide();
        window->setProperty(kRingProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    }

    static FocusRing* of(const QWidget* window)
    {
        return static_cast<FocusRing*>(window->property(kRingProperty).value<QObject*>());
    }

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
        // Where the control meets the window's edge, the ring lies on the
        // control's own edge there rather than outside the window, in the
        // inner colour alone: nothing lies beyond it.
        const QRect control(focused->mapTo(window, QPoint(0, 0)), focused->size());
        const QRect whole = control.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth);
        const QRect shown = whole & window->rect();
        cut_ = {};
        if (shown.left() > whole.left())
            cut_ |= Qt::LeftEdge;
        if (shown.top() > whole.top())
            cut_ |= Qt::TopEdge;
        if (shown.right() < whole.right())
            cut_ |= Qt::RightEdge;
        if (shown.bottom() < whole.bottom())
            cut_ |= Qt::BottomEdge;
        ground_ = groundOf(focused);
        setGeometry(shown);
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const FocusRingColours colours = focusRingColours(ground_);
        const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
        fillFrame(p, rect(), kOuterWidth, all & ~cut_, colours.outer);
        const QRect inner = rect().adjusted(cut_ & Qt::LeftEdge ? 0 : kOuterWidth, cut_ & Qt::TopEdge ? 0 : kOuterWidth,
                                            cut_ & Qt::RightEdge ? 0 : -kOuterWidth,
                                            cut_ & Qt::BottomEdge ? 0 : -kOuterWidth);
        fillFrame(p, inner, kInnerWidth, all, colours.inner);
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
    QPointer<QWidget> target_;
    QColor ground_;
    Qt::Edges cut_;
};

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// Windows the learner works: the program's own, its dialogs and boxes; not
// its menus, lists dropped down, tips or the desktop.
bool takesARing(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

// The keyboard's use of the program's windows, as the desktop shows it: a
// key pressed in a window, or a window opened by a key, marks the window as
// worked by the keyboard (the mark the style also draws its own focus by),
// and a click in it takes the mark away, so that a window opened or clicked
// looks as designed.
class KeyboardUse : public QObject {
public:
    using QObject::QObject;

    static void mark(QWidget* window, bool byKeyboard)
    {
        if (window->testAttribute(Qt::WA_KeyboardFocusChange) == byKeyboard)
            return;
        window->setAttribute(Qt::WA_KeyboardFocusChange, byKeyboard);
        if (FocusRing* ring = FocusRing::of(window))
            ring->follow(QApplication::focusWidget());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isModifier(static_cast<QKeyEvent*>(event)->key())) {
                lastByKeyboard_ = true;
                mark(widget->window(), true);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            lastByKeyboard_ = false;
            mark(widget->window(), false);
            break;
        case QEvent::Show:
            if (widget->isWindow() && takesARing(widget)) {
                if (!FocusRing::of(widget))
                    new FocusRing(widget);
                if (lastByKeyboard_)
                    mark(widget, true);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool lastByKeyboard_ = false;
};
} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

FocusRingColours focusRingColours(const QColor& ground)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    if (contrastRatio(black, ground) >= contrastRatio(white, ground))
        return {black, white};
    return {white, black};
}

void showKeyboardFocus(QWidget* window)
{
    static KeyboardUse* use = nullptr;
    if (!use) {
        use = new KeyboardUse(qApp);
        qApp->installEventFilter(use);
    }
    if (!FocusRing::of(window))
        new FocusRing(window);
}

} // namespace platform
