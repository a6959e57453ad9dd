#pragma once
#include <QtGlobal>

// How much one picture may take. Every reader checks the size a file declares
// against these before it allocates anything for the picture.
namespace platform::limits {

// A picture's pixels counted at 32 bits each, as the program ends up holding
// every picture whatever its format: the preview scales it, and the bitmap,
// icon and metafile writers convert it. At most 1 GiB.
inline constexpr qint64 kMaxPictureBytes = qint64(1) << 30;
// The longest side, so that sizes multiplied together never overflow.
inline constexpr qint64 kMaxSide = qint64(1) << 20;
// Compressed files are far smaller than what they decode to: a file larger
// than the picture limit cannot hold a picture we would open.
inline constexpr qint64 kMaxFileBytes = kMaxPictureBytes;

// Throws platform::Error when a width × height picture has no pixels, or when
// its pixels together with the `workingBytes` its decoder needs beside them
// would take more than kMaxPictureBytes.
void checkPictureSize(qint64 width, qint64 height, qint64 workingBytes = 0);

} // namespace platform::limits
