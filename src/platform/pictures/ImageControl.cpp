#include "platform/pictures/ImageControl.h"

#include "platform/core/Accessibility.h"
#include "platform/core/Error.h"
#include "platform/core/LongWork.h"

#include <QPaintEvent>
#include <QPainter>

#include <memory>
#include <utility>

namespace platform {

namespace {
// The height of the bar along the control's foot.
constexpr int kBarHeight = 11;
} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Graphic);
}

LongWork* ImageControl::opening()
{
    // Made on the first open: most image controls never open a file.
    if (!opening_)
        opening_ = new LongWork(this, tr("Opening the picture"), kBarHeight);
    return opening_;
}

void ImageControl::loadFromFile(const QString& path, std::function<void()> then)
{
    auto file = std::make_shared<Picture::Opened>(Picture::open(path)); // throws before anything changes
    opening()->start([this, file, then = std::move(then)](WorkSteps& steps) -> LongWork::Outcome {
        auto picture = std::make_shared<Picture>(Picture::read(std::move(*file), &steps));
        return [this, picture, then] {
            setPicture(std::move(*picture));
            if (then)
                then();
        };
    });
}

void ImageControl::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    shown_ = QImage();
    fitToPicture();
    update();
}

void ImageControl::setStretch(bool on)
{
    stretch_ = on;
    shown_ = QImage();
    update();
}

void ImageControl::setCenter(bool on)
{
    center_ = on;
    update();
}

void ImageControl::setAutoSize(bool on)
{
    autoSize_ = on;
    fitToPicture();
}

void ImageControl::fitToPicture()
{
    if (autoSize_ && !picture_.isEmpty())
        resize(picture_.size());
}

QRect ImageControl::pictureRect() const
{
    if (stretch_)
        return rect();
    const QSize s = picture_.size();
    if (!center_)
        return QRect(QPoint(0, 0), s);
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
    if (stretch_) {
        // Scaled as it is drawn, for the part to paint only: no copy of the
        // picture at another size, which for a photo the control's AutoSize
        // made as large as itself would double what it holds.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(event->rect());
        // A metafile that mixes with its ground is played onto it whole.
        const bool played = playedOnGround(QRect(QPoint(0, 0), picture_.size()));
        const QImage& source = played ? shown_ : picture_.image();
        painter.drawImage(QRectF(rect()), source, QRectF(source.rect()));
        return;
    }
    if (playedOnGround((placed & rect()).translated(-placed.topLeft()))) {
        painter.drawImage(visible, shown_, visible.translated(-placed.topLeft() - shownPart_.topLeft()));
        return;
    }
    painter.drawImage(visible, picture_.image(), visible.translated(-placed.topLeft()));
}

bool ImageControl::playedOnGround(const QRect& part)
{
    if (!picture_.dependsOnSurface())
        return false;
    const QRgb background = palette().color(backgroundRole()).rgb();
    if (shown_.isNull() || shownPart_ != part || shownOn_ != background) {
        try {
            shown_ = picture_.onSurface(QColor(background), part);
            shownPart_ = part;
            shownOn_ = background;
        } catch (const Error&) {
            shown_ = QImage(); // no memory to play it again: its transparent rendering stands in
        }
    }
    return !shown_.isNull();
}

} // namespace platform
