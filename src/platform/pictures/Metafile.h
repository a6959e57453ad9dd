#pragma once
#include "platform/pictures/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <memory>

class QColor;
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
    // Records it does not draw, and records it cannot use (a bitmap it
    // cannot decode, an object outside the table), are skipped and named in
    // the debug log; a record that breaks the file's structure ends the
    // picture with a platform::Error (what was drawn before it stays drawn),
    // and one that goes past the budget with limits::Refusal. Raster operations that
    // read what lies under them read the painter's image (of 32-bit
    // pixels); on any other device they draw as plain copies. A Windows
    // metafile that carries the whole drawing as an enhanced metafile plays
    // that one, its own records only where it is damaged. Returns whether
    // the transparency left in the image holds the picture exactly (see
    // render()). Without a budget, one is made for the file.
    bool play(QPainter& painter, const QRectF& target, limits::Budget& budget) const;
    bool play(QPainter& painter, const QRectF& target) const;
    // The picture at its own size with its own transparency: transparent
    // where it draws nothing, and where its bitmaps' masks let the surface
    // show through; taken from the budget with everything its records need.
    // `exact`, when given, says whether laying this image on a surface
    // gives what playing the picture onto that surface gives; it does not
    // where raster operations mix the picture's colours with the surface's
    // in a way transparency cannot hold (a pen that inverts the empty
    // ground), and such a picture is shown by render(surface, part).
    QImage render(limits::Budget& budget, bool* exact = nullptr) const;
    QImage render(bool* exact = nullptr) const;
    // The part `part` (in the picture's pixels) of the picture played onto an
    // opaque surface of the colour `surface`, as the platform plays a
    // metafile onto a window: its raster operations read the surface. Each
    // play has a budget of its own.
    QImage render(const QColor& surface, const QRect& part) const;
    // Whether a Windows metafile carries a complete enhanced metafile in its
    // comments, which it is played from.
    bool carriesEnhanced() const { return enhanced_ != nullptr; }

private:
    bool playOwnRecords(QPainter& painter, const QRectF& target, limits::Budget& budget) const;
    QImage renderOn(const QSize& size, const QColor& surface, const QPointF& at, bool* exact,
                    limits::Budget& budget) const;

    Kind kind_ = Kind::Enhanced;
    QByteArray data_;
    QSize size_;
    QRectF frame_; // the picture's frame in the player's reference units
    std::shared_ptr<const Metafile> enhanced_; // the drawing a Windows metafile carries whole
    friend class MetafilePlayer;
};

// A metafile holding the image as one bitmap record, the image's size at
// 96 dots per inch.
QByteArray enhancedMetafileWithBitmap(const QImage& image);
QByteArray windowsMetafileWithBitmap(const QImage& image);

} // namespace platform
