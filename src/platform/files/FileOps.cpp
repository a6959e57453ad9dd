#include "platform/files/FileOps.h"

#include "platform/files/ComponentWriter.h"
#include "platform/core/Error.h"
#include "platform/core/Fd.h"
#include "platform/core/FileTexts.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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
constexpr std::size_t kChunk = std::size_t(1) << 30;

QByteArray native(const QString& path)
{
    return nativeName(path);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes a new name durable once a file has been renamed into its folder.
void syncFolder(const QByteArray& folder)
{
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
}

// Where a byte copy failed: reading the source or writing the destination.
struct CopyFailure {
    bool reading = false;
    int error = 0;
};

// Copies the bytes of `in` from `from` up to `to` (to its end where `to` is
// negative) to the same place in `out`. The kernel copies without passing
// the bytes through us where it can; anything it refuses (another file
// system, an older kernel, a file whose size it does not know, which it
// copies nothing of) is copied by reading and writing, which also tells
// which side failed.
CopyFailure copyRange(int in, int out, off_t from, off_t to)
{
    loff_t inAt = from, outAt = from;
    auto left = [&](off_t most) { return std::size_t(to < 0 ? most : std::min<off_t>(to - inAt, most)); };
    bool copied = false;
    while (to < 0 || inAt < to) {
        const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, left(kChunk), 0);
        if (n > 0)
            copied = true;
        else if (n == 0 && copied)
            return {};
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    std::vector<char> buffer(std::size_t(1) << 20);
    while (to < 0 || inAt < to) {
        const ssize_t n = ::pread(in, buffer.data(), left(off_t(buffer.size())), inAt);
        if (n == 0)
            return {};
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {true, errno};
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(out, buffer.data() + done, std::size_t(n - done), outAt);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return {false, errno};
            done += w;
            outAt += w;
        }
        inAt += n;
    }
    return {};
}

// Copies a file whose blocks hold less than its size, as cp --sparse=auto
// does: only its data, the holes left as holes. False where the file system
// cannot tell data from holes.
std::optional<CopyFailure> copySparse(int in, int out, off_t size)
{
    for (off_t at = 0; at < size;) {
        const off_t data = ::lseek(in, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break; // a hole to the end
        if (data < 0 && at == 0 && (errno == EINVAL || errno == EOPNOTSUPP))
            return std::nullopt;
        if (data < 0)
            return CopyFailure{true, errno};
        const off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0)
            return CopyFailure{true, errno};
        if (const CopyFailure failure = copyRange(in, out, data, std::min(hole, size)); failure.error)
            return failure;
        at = hole;
    }
    if (::ftruncate(out, size) != 0)
        return CopyFailure{false, errno};
    return CopyFailure{};
}

// Copies the whole of `in` into the empty `out`.
CopyFailure copyBytes(int in, int out, const struct stat& st)
{
    if (S_ISREG(st.st_mode) && st.st_blocks * 512 < st.st_size)
        if (const std::optional<CopyFailure> sparse = copySparse(in, out, st.st_size))
            return *sparse;
    return copyRange(in, out, 0, -1);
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
// given the file's owner (where we may), mode, extended attributes and times,
// flushed, and the old name removed last; on failure the new name goes.
// Attributes the other file system cannot hold at all (a memory or FAT file
// system) stay behind, as with `mv`; any other attribute that cannot be set
// fails the move. A file with other names (hard links) is not moved: only
// this name would move, as a copy split off from the others.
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
        if (::lchown(to.constData(), st.st_uid, st.st_gid) != 0)
            (void)::lchown(to.constData(), uid_t(-1), st.st_gid);
        syncFolder(folderOf(to));
        if (::unlink(from.constData()) != 0) {
            ::unlink(to.constData());
            return false;
        }
        return true;
    }
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1)
        return false;

    Fd in(::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!in || ::fstat(in.get(), &opened) != 0 || !sameFile(opened, st) || opened.st_nlink > 1)
        return false;
    Fd out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777));
    if (!out)
        return false;
    bool done = copyBytes(in.get(), out.get(), opened).error == 0;
    if (done) {
        // The owner and group before the mode: a change of owner takes the
        // special bits away. Only root may give a file away.
        if (::fchown(out.get(), st.st_uid, st.st_gid) != 0)
            (void)::fchown(out.get(), uid_t(-1), st.st_gid);
        QByteArray failed;
        done = ::fchmod(out.get(), st.st_mode & 07777) == 0
               && copyExtendedAttributes(in.get(), out.get(), &failed, false, true) == 0;
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        done = done && ::futimens(out.get(), times) == 0 && ::fsync(out.get()) == 0;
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

QString fullPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    QByteArray typed = native(path);
    if (!typed.startsWith('/'))
        typed = nativeName(currentFolder()) + '/' + typed;
    const bool trailingSlash = typed.size() > 1 && typed.endsWith('/');
    QList<QByteArray> parts;
    for (const QByteArray& part : typed.split('/'))
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    // The folders are named as the kernel walks them, links and ".."
    // followed, as far as they exist; the last part as typed (unless it is
    // ".." itself), the missing rest as typed too.
    const qsizetype last = !parts.isEmpty() && parts.last() == ".." ? parts.size() : parts.size() - 1;
    QByteArray resolved = "/";
    qsizetype used = 0;
    for (qsizetype k = last; k > 0; --k) {
        const QByteArray prefix = '/' + parts.mid(0, k).join('/');
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(prefix.constData(), nullptr), &std::free);
        if (real) {
            resolved = real.get();
            used = k;
            break;
        }
    }
    QByteArray full = resolved;
    for (qsizetype i = used; i < parts.size(); ++i) {
        if (!full.endsWith('/'))
            full.append('/');
        full.append(parts[i]);
    }
    if (trailingSlash && !full.endsWith('/'))
        full.append('/');
    return shownName(full);
}

QString openError(const QString& path, const QString& reason)
{
    return FileTexts::tr("Cannot open file \"%1\". %2").arg(fullPath(path), reason);
}

QString createError(const QString& path, const QString& reason)
{
    return FileTexts::tr("Cannot create file \"%1\". %2").arg(fullPath(path), reason);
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
        throw Error(openError(from, texts::notRegular()));

    try {
        Destination d = findDestination(native(to));
        if (d.exists && sameFile(d.st, source))
            throw Error(createError(to, texts::sameFile()));
        // A new copy has the source's permissions, narrowed by the umask, as cp gives it.
        Replacement out(std::move(d), source.st_mode & 0777);
        const CopyFailure failure = copyBytes(in.get(), out.fd(), source);
        if (failure.error && failure.reading)
            throw Error(openError(from, systemText(failure.error)));
        if (failure.error)
            throw Error(createError(to, systemText(failure.error)));
        out.commit();
    } catch (const Refusal& refusal) {
        throw Error(createError(to, refusal.reason()));
    }
}

void create(const QString& path)
{
    try {
        Replacement out(findDestination(native(path)), 0666);
        ComponentWriter writer([&](const char* data, std::size_t size) {
            if (const int error = writeAll(out.fd(), data, size))
                throw Error(createError(path, systemText(error)));
        }, kComponentBufferSize);
        writer.writeInteger(kCreatedNumber);
        writer.writeString(QByteArray(kCreatedText));
        writer.flush();
        out.commit();
    } catch (const Refusal& refusal) {
        throw Error(createError(path, refusal.reason()));
    }
}

} // namespace platform::fileops
