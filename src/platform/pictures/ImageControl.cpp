#include "platform/pictures/ImageControl.h"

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

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::loadFromFile(const QString& path)
{
    Picture picture;
    {
        const BusyCursor busy;
        picture = Picture::fromFile(path);
    }
    setPicture(picture);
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
