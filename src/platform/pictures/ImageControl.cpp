#include "platform/pictures/ImageControl.h"

#include "platform/core/Accessibility.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Graphic);
}

void ImageControl::loadFromFile(const QString& path)
{
    setPicture(Picture::fromFile(path));
}

void ImageControl::setPicture(const Picture& picture)
{
    picture_ = picture;
    update();
}

QRect ImageControl::pictureRect() const
{
    const QSize s = picture_.size();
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
    painter.drawImage(visible, picture_.image(), visible.translated(-placed.topLeft()));
}

} // namespace platform
