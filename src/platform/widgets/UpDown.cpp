/*
 * Keeps an integer position within a range and shows it as text in an associated line edit. Button
 * clicks and arrow keys caught by an event filter on that edit both end in step(), which updates
 * the position, then the edit, then emits clicked. Setters move the position without emitting. The
 * flow is one way: text typed into the edit is not read back, so the next step starts from the
 * stored position.
 */
#include "platform/widgets/UpDown.h"

#include "platform/core/Accessibility.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace platform {

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    // A screen reader announces an up-down and what its arrows do.
    setAccessibleRole(this, QAccessible::SpinBox);
    up_->setAccessibleName(tr("Up"));
    down_->setAccessibleName(tr("Down"));
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus in the edit, where the event filter listens
        // for keys.
        b->setFocusPolicy(Qt::NoFocus);
    }
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { step(Button::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { step(Button::Down); });
    setHorizontal(false);
}

void UpDown::setMinimum(int v)
{
    // The new bound is stored first because setPosition clamps against it.
    min_ = v;
    if (pos_ < min_)
        setPosition(min_);
}

void UpDown::setMaximum(int v)
{
    max_ = v;
    if (pos_ > max_)
        setPosition(max_);
}

void UpDown::setPosition(int v)
{
    pos_ = qBound(min_, v, max_);
    writeAssociate();
}

void UpDown::setHorizontal(bool v)
{
    horizontal_ = v;
    up_->setArrowType(v ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(v ? Qt::LeftArrow : Qt::DownArrow);
    layoutButtons();
}

void UpDown::setAssociate(QLineEdit* edit)
{
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    associateObject_ = edit;
    if (associate_)
        associate_->installEventFilter(this);
    // The edit's previous text is replaced at once by the position.
    writeAssociate();
}

void UpDown::step(Button button)
{
    int next = pos_ + (button == Button::Up ? inc_ : -inc_);
    // Wrapping lands on the opposite end and drops the excess: with range 0 to 100, increment 30
    // and position 90, 120 becomes 0, not 20.
    if (next > max_)
        next = wrap_ ? min_ : max_;
    if (next < min_)
        next = wrap_ ? max_ : min_;
    if (next == pos_)
        return;
    pos_ = next;
    writeAssociate();
    emit clicked(button);
}

void UpDown::stepTo(int position)
{
    const int next = qBound(min_, position, max_);
    if (next == pos_)
        return;
    const Button button = next > pos_ ? Button::Up : Button::Down;
    pos_ = next;
    writeAssociate();
    emit clicked(button);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == associateObject_ && arrowKeys_ && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || (horizontal_ && key == Qt::Key_Right)) {
            step(Button::Up);
            // The key is consumed even when the step changed nothing, so the edit never sees it.
            return true;
        }
        if (key == Qt::Key_Down || (horizontal_ && key == Qt::Key_Left)) {
            step(Button::Down);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void UpDown::layoutButtons()
{
    const int w = width(), h = height();
    if (horizontal_) {
        down_->setGeometry(0, 0, w / 2, h);
        // The second button takes the remainder, so an odd width leaves no gap: 17 splits into 8
        // and 9.
        up_->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        up_->setGeometry(0, 0, w, h / 2);
        down_->setGeometry(0, h / 2, w, h - h / 2);
    }
}

void UpDown::writeAssociate()
{
    if (associate_)
        associate_->setText(QString::number(pos_));
}

} // namespace platform
