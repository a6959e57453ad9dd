#include "platform/files/TextFile.h"

#include "platform/core/Error.h"
#include "platform/core/FileTexts.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"
#include "platform/files/FileOps.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

// Read at a time: large enough for the disk, small enough to stop soon when cancelled.
constexpr qsizetype kChunk = qsizetype(4) << 20;

[[noreturn]] void openError(const QString& path, const QString& reason)
{
    throw Error(fileops::openError(path, reason));
}

[[noreturn]] void openError(const QString& path, int error)
{
    openError(path, fileops::systemText(error));
}

[[noreturn]] void tooLarge(const QString& path, qint64 size)
{
    openError(path, texts::tooLarge().arg(size).arg(kMaxTextBytes));
}

// One pass from the first '\r' on: "\r\n" and a lone '\r' both become '\n'.
// A text without any (as Linux writes them) is left as it is.
void unifyLineBreaks(QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char('\r'));
    if (first < 0)
        return;
    QChar* out = text.data() + first;
    const QChar* in = out;
    const QChar* end = text.constData() + text.size();
    while (in < end) {
        if (*in == QLatin1Char('\r')) {
            *out++ = QLatin1Char('\n');
            ++in;
            if (in < end && *in == QLatin1Char('\n'))
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    text.truncate(out - text.constData());
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::System);
    QString text = decode(bytes);
    unifyLineBreaks(text);
    return text;
}

TextSource TextSource::open(const QString& path)
{
    // Found as every file operation finds its file, and opened only once it
    // is known to be a file: a device is never opened.
    Reached found;
    try {
        found = reach(nativeName(path), LastLink::Follow);
    } catch (const Refusal& refusal) {
        openError(path, refusal.reason());
    }
    if (!found.entry)
        openError(path, ENOENT);
    const struct stat& st = found.st;
    if (S_ISDIR(st.st_mode))
        openError(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        openError(path, texts::notRegular());
    Fd fd = reopen(found.entry.get(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!fd)
        openError(path, errno);
    if (qint64(st.st_size) > kMaxTextBytes)
        tooLarge(path, qint64(st.st_size));
    // Others may read the file meanwhile, but writers that take the same
    // advisory lock wait until it is read; one that holds it now is not waited for.
    while (::flock(fd.get(), LOCK_SH | LOCK_NB) < 0) {
        if (errno == EWOULDBLOCK)
            openError(path, texts::locked());
        if (errno != EINTR)
            break; // a file system without locks: read it all the same
    }
    return TextSource(path, std::move(fd), qint64(st.st_size));
}

std::optional<QString> TextSource::read(std::atomic<qint64>* done, const std::atomic<bool>* cancelled)
{
    // Decoded as it is read, a piece at a time, into one text of the size
    // the file had (grown if the file grows, up to the limit).
    QStringDecoder decode(QStringDecoder::System);
    std::vector<char> buffer(std::size_t(std::min<qint64>(std::max<qint64>(size_, 1), kChunk)));
    QString text(decode.requiredSpace(size_), Qt::Uninitialized);
    qsizetype used = 0;
    qint64 total = 0;
    for (;;) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            return std::nullopt;
        const ssize_t n = ::read(fd_.get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            openError(path_, errno);
        }
        if (n == 0)
            break;
        total += n;
        if (total > kMaxTextBytes)
            tooLarge(path_, total);
        const qsizetype needed = used + decode.requiredSpace(n);
        if (needed > text.size())
            text.resize(std::max(needed, text.size() * 2));
        used = decode.appendToBuffer(text.data() + used, QByteArrayView(buffer.data(), n)) - text.constData();
        if (done)
            done->store(total, std::memory_order_relaxed);
    }
    text.truncate(used);
    unifyLineBreaks(text);
    return text;
}

QString readTextFile(const QString& path)
{
    return *TextSource::open(path).read();
}

} // namespace platform
