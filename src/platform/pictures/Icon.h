#pragma once
#include "platform/pictures/PictureLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>

// Windows icon files (.ico): one or more pictures of different sizes.
namespace platform::icon {

// One picture of an icon: where its bytes lie in the file, and its size and
// bits per pixel as the picture's own header gives them (the directory's
// bytes say at most 256 for the size, and writers often leave the depth 0).
struct Entry {
    qint64 offset = 0;
    qint64 bytes = 0;
    QSize size;
    int depth = 0;
    bool png = false;
};

// The directory, each entry's header read and none of its pixels. All the
// pictures together must fit the budget's pixels, as a save that kept them
// would decode them all: otherwise limits::Refusal. Throws platform::Error
// when the file is not an icon, is damaged or truncated.
QList<Entry> readDirectory(QByteArrayView data, limits::Budget& budget);
// The picture an icon shows: at the standard 32 × 32 when the file has it,
// otherwise at the largest size, the one with the most colours (the deepest,
// the first of those in the file), as the desktop shows an icon on a screen
// of true colour.
int shownIndex(const QList<Entry>& entries);
// One picture of the file as ARGB32, taken from the budget.
QImage decodeEntry(QByteArrayView data, const Entry& entry, limits::Budget& budget);
// The picture the icon shows, the only one decoded.
QImage decodeShown(QByteArrayView data, limits::Budget& budget);
// Every picture of the file, in file order, as ARGB32, within one budget.
QList<QImage> decode(QByteArrayView data);
// An icon file holding the given pictures as 32-bit DIBs with their masks.
// A picture larger than 256 × 256, the most an icon holds, is scaled down to fit.
QByteArray encode(const QList<QImage>& images);

} // namespace platform::icon
