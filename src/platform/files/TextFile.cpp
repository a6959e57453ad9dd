#include "platform/files/TextFile.h"

#include "platform/core/Error.h"
#include "platform/core/Fd.h"
#include "platform/files/FileOps.h"
#include "platform/core/Names.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform {

namespace {

[[noreturn]] void openError(const QString& path, int error)
{
    throw Error(fileops::openError(path, fileops::systemText(error)));
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::System);
    QString text = decode(bytes);
    // One pass from the first '\r' on: "\r\n" and a lone '\r' both become
    // '\n'. A text without any (as Linux writes them) is left as it is.
    const qsizetype first = text.indexOf(QLatin1Char('\r'));
    if (first < 0)
        return text;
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
    text.truncate(int(out - text.constData()));
    return text;
}

QString readTextFile(const QString& path)
{
    if (path.isEmpty())
        openError(path, ENOENT);
    const QByteArray name = nativeName(path);
    Fd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        openError(path, errno);
    // Others may read the file meanwhile, but writers that take the same
    // advisory lock wait until it is read.
    while (::flock(fd.get(), LOCK_SH) < 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) < 0)
        openError(path, errno);
    if (S_ISDIR(st.st_mode))
        openError(path, EISDIR);

    // Read straight into one buffer of the file's size, growing it if the file grows.
    QByteArray bytes(st.st_size > 0 ? qsizetype(st.st_size) : qsizetype(1 << 16), Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd.get(), bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            openError(path, errno);
        }
        if (n == 0)
            break;
        used += n;
    }
    bytes.truncate(used);
    return decodeText(bytes);
}

} // namespace platform
