// The icon reader fed arbitrary bytes as an .ico file. Every failure is a
// platform::Error; an icon it accepts shows one of its pictures, at the size
// the picture's header gives, decoded alone.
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
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        platform::limits::Budget budget{qint64(size)};
        const QList<icon::Entry> entries = icon::readDirectory(file, budget);
        check(!entries.isEmpty());
        const int shown = icon::shownIndex(entries);
        check(shown >= 0 && shown < entries.size());
        const QImage picture = icon::decodeEntry(file, entries[shown], budget);
        check(picture.size() == entries[shown].size);
    } catch (const platform::Error& e) {
        check(!e.text().isEmpty());
    }
    return 0;
}
