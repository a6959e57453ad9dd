#pragma once
#include "platform/pictures/Picture.h"

#include <QWidget>

namespace platform {

// The image control: shows its picture at the picture's own size, centred in
// the control and cut off at its edges. Only the part that can be seen is
// painted, so a very large photo costs no more to paint than a small one.
// Where the picture is transparent (icons, metafiles) the window shows through;
// a metafile whose raster operations read what lies under them is played onto
// the control's background itself, as the platform plays it onto a window.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const Picture& picture() const { return picture_; }
    // Loads a file under the busy cursor; on an error (thrown as
    // platform::Error) the control keeps the picture it had.
    void loadFromFile(const QString& path);
    void saveToFile(const QString& path) const { picture_.saveToFile(path); }
    void setPicture(const Picture& picture);

    // Where the picture lies in the control's coordinates.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    // The visible part of a picture that depends on its surface, played
    // onto the background it was played on.
    QImage shown_;
    QRect shownPart_;
    QRgb shownOn_ = 0;
};

} // namespace platform
