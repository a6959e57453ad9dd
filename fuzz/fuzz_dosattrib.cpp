// The reader of the user.DOSATTRIB value fed arbitrary bytes. A value it
// understands must come back the same after being written in our layout.
#include "platform/files/FileAttributes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace attributes = platform::attributes;
    const QByteArray value = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<attributes::DosAttrib> read = attributes::decodeDosAttrib(value);
    if (!read)
        return 0;
    const std::optional<attributes::DosAttrib> again = attributes::decodeDosAttrib(attributes::encodeDosAttrib(*read));
    check(again.has_value());
    check(again->attrib == read->attrib);
    check(again->createTimeValid == read->createTimeValid);
    check(!read->createTimeValid || again->createTime == read->createTime);
    check(again->itimeValid == read->itimeValid);
    check(!read->itimeValid || again->itime == read->itime);
    return 0;
}
