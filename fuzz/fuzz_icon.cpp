// The icon reader fed arbitrary bytes as an .ico file. Every failure is a
// platform::Error; an icon it accepts has a picture to show.
#include "platform/core/Error.h"
#include "platform/pictures/Icon.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace icon = platform::icon;
    QList<QImage> images;
    try {
        images = icon::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const platform::Error& e) {
        check(!e.text().isEmpty());
        return 0;
    }
    check(!images.isEmpty());
    const int shown = icon::shownIndex(images);
    check(shown >= 0 && shown < images.size());
    for (const QImage& image : images)
        check(!image.isNull());
    return 0;
}
