#pragma once
#include <QFile>

// The WAV files GStreamer's parser (1.22) refuses: where fewer than eight
// bytes follow the data chunk (above all the pad byte that RIFF puts after a
// chunk of odd size, as in 8-bit mono sounds), it takes them for the start of
// another chunk, cannot read that chunk's header and ends the stream before
// any sound, as if the file were empty. Given the file without those bytes,
// it plays it.
namespace wave {

// Where the sound of a RIFF WAVE file ends when one to seven bytes follow its
// data chunk there, or -1: another kind of file, or one the parser reads as
// it is. Reads the chunks' headers only, at most a few dozen, and never more
// than the file holds.
qint64 soundEnd(QIODevice& file);

// A file read only up to a length: the media system sees it end there.
class Cut : public QFile {
public:
    Cut(const QString& path, qint64 length, QObject* parent) : QFile(path, parent), length_(length) {}
    qint64 size() const override { return qMin(QFile::size(), length_); }
    bool atEnd() const override { return pos() >= size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 left = size() - pos();
        return left > 0 ? QFile::readData(data, qMin(maxSize, left)) : 0;
    }

private:
    qint64 length_;
};

} // namespace wave
