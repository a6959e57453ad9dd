// Copies one file with the copy tool's operation, for timing it against cp
// (bench/copy_1g.sh): bench_copy_file SOURCE DESTINATION
#include "platform/core/Error.h"
#include "platform/files/FileOps.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE DESTINATION\n", argv[0]);
        return 2;
    }
    try {
        platform::fileops::copy(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
