#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>

// Windows icon files (.ico): one or more pictures of different sizes.
namespace platform::icon {

// Every picture of the file, in file order, as ARGB32. Throws platform::Error
// when the file is not an icon, is damaged, truncated or too large.
QList<QImage> decode(QByteArrayView data);
// The picture an icon shows: the standard 32 × 32 one when the file has it,
// otherwise the largest.
int shownIndex(const QList<QImage>& images);
// An icon file holding the given pictures as 32-bit DIBs with their masks.
// A picture larger than 256 × 256, the most an icon holds, is scaled down to fit.
QByteArray encode(const QList<QImage>& images);

} // namespace platform::icon
