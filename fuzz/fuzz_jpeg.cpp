// The JPEG reader fed arbitrary bytes. A picture it accepts must have the
// size its header declares and must survive being written and read again.
#include "platform/core/Error.h"
#include "platform/pictures/Jpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace jpeg = platform::jpeg;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    jpeg::Header header;
    try {
        header = jpeg::readHeader(bytes);
    } catch (const platform::Error& e) {
        check(!e.text().isEmpty());
        return 0;
    }
    QImage picture;
    try {
        picture = jpeg::decode(bytes);
    } catch (const platform::Error& e) {
        check(!e.text().isEmpty());
        return 0;
    }
    check(picture.width() == header.width && picture.height() == header.height);
    if (qint64(picture.width()) * picture.height() <= 256 * 256) {
        const QImage again = jpeg::decode(jpeg::encode(picture, int(size % 101)));
        check(again.size() == picture.size());
    }
    return 0;
}
