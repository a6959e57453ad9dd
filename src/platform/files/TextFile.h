#pragma once
#include "platform/core/Fd.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <optional>

namespace platform {

// The largest file the text viewer reads, in bytes. Its memo holds a text as
// a document that counts its characters in an int, and takes about ten bytes
// of memory a character at its peak with the text itself (measured: 666 MB
// for 64 MiB of text, 2.6 GB at this limit, and the window held for some
// seconds while the document takes it); 256 MiB keeps a text within the int
// and within the memory of the computers a learner uses.
inline constexpr qint64 kMaxTextBytes = qint64(256) << 20;

// A text file opened for the viewer, checked before a byte of it is read.
// Nothing here waits: the file is opened without waiting for a writer (a
// named pipe would hold the window until one came), only a regular file is
// read (not a pipe, a device such as /dev/zero, or a socket), and the lock
// that keeps writers out while it is read is taken only if no writer holds
// it. Throws platform::Error "Cannot open file "<full path>". <reason>" when
// the file cannot be opened, is a folder or no regular file, is larger than
// kMaxTextBytes (both sizes named) or is locked by a writer.
class TextSource {
public:
    static TextSource open(const QString& path);

    const QString& path() const { return path_; }
    qint64 size() const { return size_; }

    // Reads the whole file in the locale's encoding, as readTextFile does.
    // `done` follows the bytes read; when `cancelled` turns true the reading
    // stops and nothing is returned. Throws the open error with the system's
    // text when a read fails, or the size error when the file has grown past
    // the limit.
    std::optional<QString> read(std::atomic<qint64>* done = nullptr, const std::atomic<bool>* cancelled = nullptr);

private:
    TextSource(QString path, Fd fd, qint64 size) : path_(std::move(path)), fd_(std::move(fd)), size_(size) {}

    QString path_;
    Fd fd_;
    qint64 size_ = 0;
};

// Reads a whole text file in the locale's encoding. A carriage return and
// line feed pair, a lone carriage return and a lone line feed each become one
// line break ('\n'). Throws as TextSource does.
QString readTextFile(const QString& path);

// The same for text already read, for the rule alone.
QString decodeText(const QByteArray& bytes);

} // namespace platform
