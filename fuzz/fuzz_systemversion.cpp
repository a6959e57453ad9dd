// The version report's reading of the kernel release and the os-release file,
// fed arbitrary text: the first line stands for the kernel release, the rest
// for the file. The distribution's name never brings a line break along.
#include "platform/core/SystemVersion.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString kernel = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QByteArray osRelease = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const platform::SystemVersion v = platform::parseSystemVersion(kernel, osRelease);
    check(!v.servicePack.contains(QLatin1Char('\n')));
    return 0;
}
