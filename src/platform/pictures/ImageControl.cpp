/*
 * Shows one picture centred at its own size and paints just the visible part that needs it. Most
 * pictures are drawn directly; one that depends on its surface is first rendered onto the
 * background colour, and that rendering is kept until the picture, its visible part or the colour
 * changes.
 */
#include "platform/pictures/ImageControl.h"

#include "platform/core/Accessibility.h"
#include "platform/core/Error.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

namespace {

// The busy cursor while a file opens, put back however the open ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Graphic);
}

void ImageControl::loadFromFile(const QString& path)
{
    Picture picture;
    {
        // The inner block restores the cursor before the new picture is set. If fromFile throws,
        // setPicture is not reached.
        const BusyCursor busy;
        picture = Picture::fromFile(path);
    }
    setPicture(picture);
}

void ImageControl::setPicture(const Picture& picture)
{
    picture_ = picture;
    // Drops the old picture's rendering, which could otherwise pass for the new one's if part and
    // background match.
    shown_ = QImage();
    update();
}

QRect ImageControl::pictureRect() const
{
    const QSize s = picture_.size();
    // A larger picture gets a negative corner: 300 pixels in a width of 100 start at -100.
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    if (picture_.isEmpty())
        return;
    const QRect placed = pictureRect();
    const QRect visible = placed & rect() & event->rect();
    if (visible.isEmpty())
        return;
    QPainter painter(this);
    if (picture_.dependsOnSurface()) {
        const QRgb background = palette().color(backgroundRole()).rgb();
        // In picture coordinates, and independent of the event's region, so a partial repaint can
        // reuse the rendering.
        const QRect part = (placed & rect()).translated(-placed.topLeft());
        if (shown_.isNull() || shownPart_ != part || shownOn_ != background) {
            try {
                shown_ = picture_.onSurface(QColor(background), part);
                shownPart_ = part;
                shownOn_ = background;
            } catch (const Error&) {
                shown_ = QImage(); // no memory to play it again: its transparent rendering stands in
            }
        }
        if (!shown_.isNull()) {
            // The rendering begins at shownPart_'s corner, not the picture's, so that corner is
            // subtracted too.
            painter.drawImage(visible, shown_, visible.translated(-placed.topLeft() - shownPart_.topLeft()));
            return;
        }
    }
    painter.drawImage(visible, picture_.image(), visible.translated(-placed.topLeft()));
}

} // namespace platform
