#include "WaveFile.h"

#include <QtEndian>

#include <cstring>

namespace wave {

namespace {
constexpr qint64 kChunkHeader = 8;
// A WAV file's chunks before its sound: a format, perhaps a fact, a list of
// tags, a cue or two. More than this is no WAV file worth the parser's help.
constexpr int kMostChunks = 64;
} // namespace

qint64 soundEnd(QIODevice& file)
{
    const qint64 size = file.size();
    char riff[12];
    if (!file.seek(0) || file.read(riff, 12) != 12 || memcmp(riff, "RIFF", 4) != 0 || memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    qint64 at = 12;
    for (int chunk = 0; chunk < kMostChunks && at + kChunkHeader <= size; ++chunk) {
        char header[kChunkHeader];
        if (!file.seek(at) || file.read(header, kChunkHeader) != kChunkHeader)
            return -1;
        const qint64 length = qFromLittleEndian<quint32>(header + 4);
        const qint64 end = at + kChunkHeader + length;
        if (memcmp(header, "data", 4) == 0)
            return end < size && size - end < kChunkHeader ? end : -1;
        at = end + (length & 1);
    }
    return -1;
}

} // namespace wave
