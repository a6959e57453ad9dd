// File names shown and read back, fed arbitrary bytes: every name is shown by
// a text that leads back to exactly its bytes, and typed text read as a name
// and shown again reads as the same name.
#include "platform/core/Names.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString shown = platform::shownName(bytes);
    check(platform::nativeName(shown) == bytes);
    // The same bytes as typed text (their UTF-8 where they have it).
    const QString typed = QString::fromUtf8(bytes);
    const QByteArray native = platform::nativeName(typed);
    check(platform::nativeName(platform::shownName(native)) == native);
    return 0;
}
