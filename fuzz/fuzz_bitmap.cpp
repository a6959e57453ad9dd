// The bitmap reader fed arbitrary bytes as a .bmp file. Every failure is a
// platform::Error; a picture it accepts is written and read back unchanged.
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace bitmap = platform::bitmap;
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage picture;
    try {
        picture = bitmap::decodeFile(file);
    } catch (const platform::Error& e) {
        check(!e.text().isEmpty());
        return 0;
    }
    check(!picture.isNull());
    check(qint64(picture.bytesPerLine()) * picture.height() <= platform::limits::kMaxPictureBytes);
    if (qint64(picture.width()) * picture.height() <= 256 * 256) {
        const QImage again = bitmap::decodeFile(bitmap::encodeFile(picture));
        check(again.size() == picture.size());
        if (!picture.hasAlphaChannel())
            check(again.convertToFormat(QImage::Format_RGB32) == picture.convertToFormat(QImage::Format_RGB32));
    }
    return 0;
}
