#pragma once
#include "platform/pictures/Picture.h"

#include <QWidget>

#include <functional>

namespace platform {

class LongWork;

// The image control: shows its picture at the picture's own size, centred in
// the control and cut off at its edges, as the designs set it. It can also be
// told, as an image of the designs can, to stretch the picture to its own
// size, to lay it from its top-left corner, or to take the picture's size
// itself. Only the part that can be seen is painted, so a very large photo
// costs no more to paint than a small one.
// Where the picture is transparent (icons, metafiles) the window shows through;
// a metafile whose raster operations read what lies under them is played onto
// the control's background itself, as the platform plays it onto a window.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const Picture& picture() const { return picture_; }
    // Loads a file, read and decoded on a worker thread. A picture read
    // within a moment is shown before loadFromFile returns, and `then` run
    // after it; a file that fails then throws platform::Error, the control
    // keeping the picture it had. A longer load goes on while the window
    // does, under a bar along the control's foot, and Esc stops it; the
    // control keeps its picture until the new one is whole, then shows it
    // and runs `then`; an error goes to the error box. A new load stops the
    // one before it.
    void loadFromFile(const QString& path, std::function<void()> then = {});
    void saveToFile(const QString& path) const { picture_.saveToFile(path); }
    void setPicture(Picture picture);
    // The work of a long load.
    LongWork* opening();

    // Stretch: the picture drawn at the control's size.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    // Center: the picture in the middle of the control, or from its top-left corner.
    bool center() const { return center_; }
    void setCenter(bool on);
    // AutoSize: the control takes the size of each picture it is given.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Where the picture lies in the control's coordinates.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPicture();
    // Plays a picture that depends on its surface onto the control's ground,
    // the part given of it, into shown_ (kept while the part and the ground
    // stay); false for any other picture, or without the memory for it.
    bool playedOnGround(const QRect& part);

    Picture picture_;
    LongWork* opening_ = nullptr;
    bool stretch_ = false;
    bool center_ = true;
    bool autoSize_ = false;
    // The visible part of a picture that depends on its surface, played
    // onto the background it was played on.
    QImage shown_;
    QRect shownPart_;
    QRgb shownOn_ = 0;
};

} // namespace platform
