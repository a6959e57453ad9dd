#pragma once
#include "platform/pictures/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG pictures through libjpeg(-turbo), called directly. Every failure of the
// library (bad data, truncated data, a picture too big to hold) becomes a
// platform::Error with a readable text; the library never prints or exits.
namespace platform::jpeg {

struct Header {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
};

// The picture's size and layout, without decoding it.
Header readHeader(const QByteArray& data);
// The whole picture: Format_RGB32 for colour, Format_Grayscale8 for grey pictures.
// A picture beyond the picture limits is refused from its header, before
// anything is allocated, and one whose scans would take more work than the
// budget allows is refused when it gets there (limits::Refusal).
QImage decode(const QByteArray& data, limits::Budget& budget);
QImage decode(const QByteArray& data);
// Reads and decodes a file; error texts name the file.
QImage read(const QString& path);

// Baseline JPEG of the picture; quality 0..100 (clamped). Grey pictures stay grey;
// transparent parts are laid on white, as JPEG has no transparency.
QByteArray encode(const QImage& image, int quality = 90);
// Encodes and writes the file; the old file is replaced only once the new one
// is completely written.
void write(const QImage& image, const QString& path, int quality = 90);

} // namespace platform::jpeg
