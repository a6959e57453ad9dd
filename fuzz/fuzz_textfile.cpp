// The text viewer's decoding fed arbitrary bytes: whatever the line breaks,
// the text it gives has only line feeds, one for every break of the file.
#include "platform/files/TextFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = platform::decodeText(bytes);
    check(!text.contains(QLatin1Char('\r')));
    int breaks = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++breaks;
    check(text.count(QLatin1Char('\n')) == breaks);
    return 0;
}
