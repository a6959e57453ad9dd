#pragma once
#include "platform/pictures/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace platform {

// A Windows metafile, enhanced (.emf) or the older kind (.wmf): the records
// as read, drawn by our own player through QPainter.
class Metafile {
public:
    enum class Kind { Enhanced, Windows };

    // Reads the header and checks the record framing. Throws platform::Error
    // when the data is not a metafile of that kind, is damaged or too large.
    static Metafile fromData(const QByteArray& data, Kind kind);

    Kind kind() const { return kind_; }
    // The picture's own size in pixels at 96 dots per inch.
    QSize size() const { return size_; }
    const QByteArray& data() const { return data_; }

    // Plays every record, the picture's frame mapped onto `target`.
    // Unknown records are skipped; a malformed one ends the picture with a
    // platform::Error (what was drawn before it stays drawn), and one that
    // goes past the budget with limits::Refusal.
    void play(QPainter& painter, const QRectF& target, limits::Budget& budget) const;
    void play(QPainter& painter, const QRectF& target) const;
    // The picture at its own size on a transparent background, taken from
    // the budget with everything its records need.
    QImage render(limits::Budget& budget) const;
    QImage render() const;

private:
    Kind kind_ = Kind::Enhanced;
    QByteArray data_;
    QSize size_;
    QRectF frame_; // the picture's frame in the player's reference units
    friend class MetafilePlayer;
};

// A metafile holding the image as one bitmap record, the image's size at
// 96 dots per inch.
QByteArray enhancedMetafileWithBitmap(const QImage& image);
QByteArray windowsMetafileWithBitmap(const QImage& image);

} // namespace platform
