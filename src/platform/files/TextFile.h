#pragma once
#include "platform/core/Fd.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <atomic>
#include <optional>
#include <vector>

namespace platform {

// The largest file the text viewer reads, in bytes. Its memo holds a text as
// a document that counts its characters in an int; 256 MiB keeps a text
// within the int.
inline constexpr qint64 kMaxTextBytes = qint64(256) << 20;

// What the memo must lay out bounds a text more than its bytes do.
//
// A line is laid out whole, each time it is drawn after a change, and a
// run of characters with no place to break it costs the square of its
// length as it wraps: 16,000 letters without a blank hold the window 25 ms,
// 50,000 190 ms, a million over two minutes. A longer line is refused.
inline constexpr qsizetype kMaxTextLineLength = 10000;

// Every line is a block of the memo's document, some 107 bytes whatever its
// length (20 million empty lines took 2.2 GB), and every character takes
// about 4.6 bytes at the load's peak (the text read and the document). The
// memory a load takes is reckoned from both and bounded as a whole: any text
// up to kMaxTextBytes of lines of 30 characters or more opens (256 MiB of
// such lines took 2.2 GB, 2.3 GB reckoned), a text of shorter or empty lines
// is refused past the same memory (some 23 million lines).
inline constexpr qint64 kTextBytesPerCharacter = 5;
inline constexpr qint64 kTextBytesPerLine = 110;
inline constexpr qint64 kMaxTextMemory = qint64(5) << 29;

// The memo takes a long text in pieces of whole lines, each of at least this
// many characters or lines (the last piece may hold fewer): a line costs the
// memo about as much as a hundred characters.
inline constexpr qsizetype kTextPieceLength = 8192;
inline constexpr qsizetype kTextPieceLines = 1024;

// The lines of a text, as the memo will hold them: a line ends at a line
// feed, and also where the memo's document ends a paragraph of its own
// accord (a paragraph separator, U+2029, and the two characters it keeps
// for frames, U+FDD0 and U+FDD1), so that no text holds more lines than are
// counted here.
struct TextLines {
    qsizetype count = 1;      // line ends and one
    qsizetype longest = 0;    // characters of the longest line
    qsizetype longestAt = 1;  // its number, from 1
    // Where the pieces end, each just after a line's end, the last at the
    // text's end; none for an empty text.
    std::vector<qsizetype> pieceEnds;
};
// Stops early, with what it has found so far, once `cancelled` turns true.
TextLines measureLines(QStringView text, const std::atomic<bool>* cancelled = nullptr);

// The memory the viewer takes for a text of these characters and lines.
qint64 textMemory(qsizetype characters, qsizetype lines);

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
    // text when a read fails, the size error when the file has grown past
    // the limit, and a refusal naming the figure when a line is longer than
    // kMaxTextLineLength or the text would take more than kMaxTextMemory.
    // `lines`, when given, receives the text's lines.
    std::optional<QString> read(std::atomic<qint64>* done = nullptr, const std::atomic<bool>* cancelled = nullptr,
                                TextLines* lines = nullptr);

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

namespace platform::texts {
// %1 the line's number, %2 its characters, %3 kMaxTextLineLength.
QString lineTooLong();
// %1 the lines, %2 the megabytes the text would take, %3 those it may take.
QString tooManyLines();
} // namespace platform::texts
