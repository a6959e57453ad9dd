#include "platform/files/FileOps.h"

#include "platform/files/ComponentWriter.h"
#include "platform/core/Error.h"
#include "platform/files/Fd.h"
#include "platform/files/Names.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fileops {

namespace {

// What the create tool writes.
constexpr qint32 kCreatedNumber = 10;
constexpr char kCreatedText[] = "yazre tuzmerani";
constexpr std::size_t kComponentBufferSize = 1024;

// Reasons the system has no text for.
const char kSameFile[] = "The source and the destination are the same file";
const char kNotRegularFile[] = "Not a regular file";
const char kDanglingLink[] = "The name is a symbolic link to a file that does not exist";

// Prefix of the temporary names a copy is written under before it takes its
// place; short, so that it fits wherever the final name fits.
const char kTemporaryPrefix[] = ".tutor-";

QByteArray native(const QString& path)
{
    return nativeName(path);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder part of a name, as the kernel would walk it.
QByteArray folderOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Makes a new name durable once a file has been renamed into its folder.
void syncFolder(const QByteArray& folder)
{
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
}

// Writes every byte or returns the error.
int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

// Where a byte copy failed: reading the source or writing the destination.
struct CopyFailure {
    bool reading = false;
    int error = 0;
};

// Copies from the current offset of `in` to its end. The kernel copies
// without passing the bytes through us where it can; anything it refuses
// (another file system, an older kernel, a file whose size it does not know)
// is copied by reading and writing, which also tells which side failed.
CopyFailure copyBytes(int in, int out)
{
    bool first = true;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (n > 0) {
            first = false;
            continue;
        }
        if (n == 0 && !first)
            return {};
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    std::vector<char> buffer(std::size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            return {};
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {true, errno};
        }
        if (const int error = writeAll(out, buffer.data(), std::size_t(n)))
            return {false, error};
    }
}

// The file a copy or create will replace: the name itself or, for a symbolic
// link, the file it leads to (a copy writes through a link, as cp does).
struct Destination {
    QByteArray path;
    bool exists = false;
    struct stat st {};
};

Destination destinationOf(const QString& name)
{
    const QByteArray typed = native(name);
    auto fail = [&](const QString& reason) { return Error(createError(name, reason)); };
    if (typed.isEmpty())
        throw fail(systemText(ENOENT));
    if (typed.endsWith('/'))
        throw fail(systemText(EISDIR));

    Destination d;
    d.path = typed;
    if (::lstat(typed.constData(), &d.st) != 0) {
        if (errno == ENOENT)
            return d;
        throw fail(systemText(errno));
    }
    if (S_ISLNK(d.st.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> target(::realpath(typed.constData(), nullptr), &std::free);
        if (!target)
            throw fail(errno == ENOENT ? QString::fromLatin1(kDanglingLink) : systemText(errno));
        d.path = target.get();
        if (::stat(d.path.constData(), &d.st) != 0)
            throw fail(systemText(errno));
    }
    d.exists = true;
    if (S_ISDIR(d.st.st_mode))
        throw fail(systemText(EISDIR));
    if (!S_ISREG(d.st.st_mode))
        throw fail(QString::fromLatin1(kNotRegularFile));
    // A read-only file is not replaced, as that attribute promises; nor is a
    // file we could not have written in place.
    if (!(d.st.st_mode & S_IWUSR))
        throw fail(systemText(EACCES));
    if (::faccessat(AT_FDCWD, d.path.constData(), W_OK, AT_EACCESS) != 0)
        throw fail(systemText(errno));
    return d;
}

// Writes a new file under a temporary name in the destination's folder and
// renames it over the destination only when it is complete (and, where it
// replaces an older file, on disk). Any failure removes the temporary file
// and leaves the destination as it was.
template <class Fill>
void writeReplacing(const QString& name, const Destination& d, Fill fill)
{
    auto fail = [&](int error) { return Error(createError(name, systemText(error))); };
    const QByteArray folder = folderOf(d.path);
    QByteArray temporary;
    Fd out;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        temporary = folder + '/' + kTemporaryPrefix
                    + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        out.reset(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!out && errno != EEXIST)
            break;
    }
    if (!out)
        throw fail(errno);
    try {
        fill(out.get());
        if (d.exists) {
            // The replacement keeps the old file's owner (where we may give
            // it) and permissions, as writing into it would have.
            if (::fchown(out.get(), d.st.st_uid, d.st.st_gid) != 0)
                (void)::fchown(out.get(), uid_t(-1), d.st.st_gid);
            ::fchmod(out.get(), d.st.st_mode & 07777);
        }
        // The old destination is only given up for a new one that is on
        // disk; a new name has nothing to lose and is left to the system's
        // own write-back, as any copy is.
        if (d.exists && ::fsync(out.get()) != 0)
            throw fail(errno);
        if (out.close() != 0)
            throw fail(errno);
        if (::rename(temporary.constData(), d.path.constData()) != 0)
            throw fail(errno);
    } catch (...) {
        out.reset();
        ::unlink(temporary.constData());
        throw;
    }
    if (d.exists)
        syncFolder(folder);
}

bool linkThenUnlink(const QByteArray& from, const QByteArray& to)
{
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return false;
    }
    return true;
}

// A move to another file system: the new name is created exclusively, filled,
// flushed, and the old name removed last; on failure the new name goes.
bool moveAcross(const QByteArray& from, const QByteArray& to, const struct stat& st)
{
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(from.constData(), target.data(), target.size());
        if (n < 0 || std::size_t(n) >= target.size())
            return false;
        target[std::size_t(n)] = '\0';
        if (::symlink(target.data(), to.constData()) != 0)
            return false;
        syncFolder(folderOf(to));
        if (::unlink(from.constData()) != 0) {
            ::unlink(to.constData());
            return false;
        }
        return true;
    }
    if (!S_ISREG(st.st_mode))
        return false;

    Fd in(::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (!in || ::fstat(in.get(), &opened) != 0 || !sameFile(opened, st))
        return false;
    Fd out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out)
        return false;
    bool done = copyBytes(in.get(), out.get()).error == 0;
    if (done) {
        ::fchmod(out.get(), st.st_mode & 0777);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out.get(), times);
        done = ::fsync(out.get()) == 0;
    }
    done = out.close() == 0 && done;
    if (done) {
        syncFolder(folderOf(to));
        done = ::unlink(from.constData()) == 0;
    }
    if (!done)
        ::unlink(to.constData());
    return done;
}

} // namespace

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString fullPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : currentFolder() + QLatin1Char('/') + path);
}

QString openError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath(path), reason);
}

QString createError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath(path), reason);
}

bool move(const QString& from, const QString& to)
{
    const QByteArray f = native(from);
    const QByteArray t = native(to);
    if (f.isEmpty() || t.isEmpty())
        return false;
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    struct stat st {};
    if (::lstat(f.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    switch (error) {
    case EXDEV:
        return moveAcross(f, t, st);
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
        // A file system that cannot promise not to replace: a hard link
        // refuses an existing name by itself.
        if (linkThenUnlink(f, t))
            return true;
        return errno == EXDEV && moveAcross(f, t, st);
    default:
        return false;
    }
}

bool remove(const QString& path)
{
    const QByteArray p = native(path);
    struct stat st {};
    if (p.isEmpty() || ::lstat(p.constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return false;
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        return false;
    return ::unlink(p.constData()) == 0;
}

void copy(const QString& from, const QString& to)
{
    Fd in(::open(native(from).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat source {};
    if (!in || ::fstat(in.get(), &source) != 0)
        throw Error(openError(from, systemText(errno)));
    if (S_ISDIR(source.st_mode))
        throw Error(openError(from, systemText(EISDIR)));
    if (!S_ISREG(source.st_mode))
        throw Error(openError(from, QString::fromLatin1(kNotRegularFile)));

    const Destination d = destinationOf(to);
    if (d.exists && sameFile(d.st, source))
        throw Error(createError(to, QString::fromLatin1(kSameFile)));

    writeReplacing(to, d, [&](int out) {
        const CopyFailure failure = copyBytes(in.get(), out);
        if (failure.error && failure.reading)
            throw Error(openError(from, systemText(failure.error)));
        if (failure.error)
            throw Error(createError(to, systemText(failure.error)));
    });
}

void create(const QString& path)
{
    writeReplacing(path, destinationOf(path), [&](int out) {
        ComponentWriter writer([&](const char* data, std::size_t size) {
            if (const int error = writeAll(out, data, size))
                throw Error(createError(path, systemText(error)));
        }, kComponentBufferSize);
        writer.writeInteger(kCreatedNumber);
        writer.writeString(QByteArray(kCreatedText));
        writer.flush();
    });
}

} // namespace platform::fileops
