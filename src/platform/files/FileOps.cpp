#include "platform/files/FileOps.h"

#include "platform/files/ComponentWriter.h"
#include "platform/core/Error.h"
#include "platform/core/Fd.h"
#include "platform/core/FileTexts.h"
#include "platform/core/LongWork.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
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
// What the kernel is asked to copy at once: a few milliseconds' work, so
// that a copy under way tells how far it has come and stops soon when asked.
constexpr std::size_t kChunk = std::size_t(8) << 20;

QByteArray native(const QString& path)
{
    return nativeName(path);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a file is still as it was seen: the same file, not written,
// truncated or given other names or attributes since (every such change
// moves its change time).
bool unchanged(const struct stat& then, const struct stat& now)
{
    return sameFile(then, now) && then.st_size == now.st_size && then.st_ctim.tv_sec == now.st_ctim.tv_sec
           && then.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
}

// Makes a new name durable once a file has been renamed into its folder.
void syncFolder(int folder)
{
    const Fd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
}

// Removes a name only while it is still the file given (and, with
// `asCopied`, still holds what was copied): one that another program put in
// its place meanwhile stays. Returns 0, the error of the removal, or ESTALE
// for a file that is no longer the one given. The kernel removes by name
// alone, so the look and the removal are as close together as can be.
int removeIfStill(int folder, const QByteArray& name, const struct stat& st, bool asCopied)
{
    struct stat now {};
    if (::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ESTALE : errno;
    if (asCopied ? !unchanged(st, now) : !sameFile(st, now))
        return ESTALE;
    return ::unlinkat(folder, name.constData(), 0) == 0 ? 0 : errno;
}

// Where a byte copy failed: reading the source or writing the destination.
struct CopyFailure {
    bool reading = false;
    int error = 0;
};

// Told, between two chunks of a copy, how far into the source it has come;
// it may stop the copy by throwing.
using Advanced = std::function<void(off_t at)>;

// Copies the bytes of `in` from `from` up to `to` (to its end where `to` is
// negative) to the same place in `out`. The kernel copies without passing
// the bytes through us where it can; anything it refuses (another file
// system, an older kernel, a file whose size it does not know, which it
// copies nothing of) is copied by reading and writing, which also tells
// which side failed.
CopyFailure copyRange(int in, int out, off_t from, off_t to, const Advanced* advanced = nullptr)
{
    loff_t inAt = from, outAt = from;
    auto left = [&](off_t most) { return std::size_t(to < 0 ? most : std::min<off_t>(to - inAt, most)); };
    bool copied = false;
    while (to < 0 || inAt < to) {
        const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, left(kChunk), 0);
        if (n > 0 && advanced)
            (*advanced)(inAt);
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
        if (advanced)
            (*advanced)(inAt);
    }
    return {};
}

// Copies a file whose blocks hold less than its size, as cp --sparse=auto
// does: only its data, the holes left as holes. False where the file system
// cannot tell data from holes.
std::optional<CopyFailure> copySparse(int in, int out, off_t size, const Advanced* advanced)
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
        if (const CopyFailure failure = copyRange(in, out, data, std::min(hole, size), advanced); failure.error)
            return failure;
        at = hole;
    }
    if (::ftruncate(out, size) != 0)
        return CopyFailure{false, errno};
    return CopyFailure{};
}

// Copies the whole of `in` into the empty `out`.
CopyFailure copyBytes(int in, int out, const struct stat& st, const Advanced* advanced = nullptr)
{
    if (S_ISREG(st.st_mode) && st.st_blocks * 512 < st.st_size)
        if (const std::optional<CopyFailure> sparse = copySparse(in, out, st.st_size, advanced))
            return *sparse;
    return copyRange(in, out, 0, -1, advanced);
}

bool linkThenUnlink(const Reached& from, const Reached& to)
{
    if (::linkat(from.folder.get(), from.name.constData(), to.folder.get(), to.name.constData(), 0) != 0)
        return false;
    struct stat linked {};
    if (::fstatat(from.folder.get(), from.name.constData(), &linked, AT_SYMLINK_NOFOLLOW) != 0
        || !sameFile(linked, from.st) || ::unlinkat(from.folder.get(), from.name.constData(), 0) != 0) {
        ::unlinkat(to.folder.get(), to.name.constData(), 0);
        return false;
    }
    return true;
}

// A move to another file system: the new name is created exclusively, filled,
// given the file's owner (where we may), mode, extended attributes and times,
// flushed, and the old name removed last, and only while it is still the
// file that was copied; on failure the new name goes. Attributes the other
// file system cannot hold at all (a memory or FAT file system) stay behind,
// as with `mv`; any other attribute that cannot be set fails the move. A file
// with other names (hard links) is not moved: only this name would move, as
// a copy split off from the others.
bool moveAcross(const Reached& from, const Reached& to, const QString& shownFrom, const QString& shownTo)
{
    const struct stat& st = from.st;
    const int toFolder = to.folder.get();
    const QByteArray& toName = to.name;
    struct stat copied {};
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlinkat(from.entry.get(), "", target.data(), target.size());
        if (n < 0 || std::size_t(n) >= target.size())
            return false;
        target[std::size_t(n)] = '\0';
        if (::symlinkat(target.data(), toFolder, toName.constData()) != 0)
            return false;
        if (::fchownat(toFolder, toName.constData(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW) != 0)
            (void)::fchownat(toFolder, toName.constData(), uid_t(-1), st.st_gid, AT_SYMLINK_NOFOLLOW);
        syncFolder(toFolder);
        copied = st;
    } else {
        if (!S_ISREG(st.st_mode) || st.st_nlink > 1)
            return false;
        const Fd in = reopen(from.entry.get(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        if (!in || ::fstat(in.get(), &copied) != 0 || copied.st_nlink > 1)
            return false;
        Fd out(::openat(toFolder, toName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777));
        if (!out)
            return false;
        bool done = copyBytes(in.get(), out.get(), copied).error == 0;
        if (done) {
            // The owner and group before the mode: a change of owner takes the
            // special bits away. Only root may give a file away.
            if (::fchown(out.get(), copied.st_uid, copied.st_gid) != 0)
                (void)::fchown(out.get(), uid_t(-1), copied.st_gid);
            QByteArray failed;
            done = ::fchmod(out.get(), copied.st_mode & 07777) == 0
                   && copyExtendedAttributes(in.get(), out.get(), &failed, false, true) == 0;
            const struct timespec times[2] = {copied.st_atim, copied.st_mtim};
            done = done && ::futimens(out.get(), times) == 0 && ::fsync(out.get()) == 0;
        }
        done = out.close() == 0 && done;
        if (!done) {
            ::unlinkat(toFolder, toName.constData(), 0);
            return false;
        }
        syncFolder(toFolder);
    }
    // The copy stays where the old name no longer leads to the file it was
    // made from, or that file was written while it was copied: both are kept.
    const int removed = removeIfStill(from.folder.get(), from.name, copied, true);
    if (removed == ESTALE)
        throw Error(texts::changedWhileMoved().arg(fullPath(shownFrom), fullPath(shownTo)));
    if (removed != 0) {
        ::unlinkat(toFolder, toName.constData(), 0);
        return false;
    }
    return true;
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

namespace {

// The two errors, for a name already made a full path.
QString openErrorAt(const QString& full, const QString& reason)
{
    return FileTexts::tr("Cannot open file \"%1\". %2").arg(full, reason);
}

QString createErrorAt(const QString& full, const QString& reason)
{
    return FileTexts::tr("Cannot create file \"%1\". %2").arg(full, reason);
}

} // namespace

QString openError(const QString& path, const QString& reason)
{
    return openErrorAt(fullPath(path), reason);
}

QString createError(const QString& path, const QString& reason)
{
    return createErrorAt(fullPath(path), reason);
}

bool move(const QString& from, const QString& to)
{
    const QByteArray f = native(from);
    const QByteArray t = native(to);
    if (f.isEmpty() || t.isEmpty())
        return false;
    Reached source, target;
    try {
        source = reach(f, LastLink::Keep);
        target = reach(t, LastLink::Keep);
    } catch (const Refusal&) {
        return false;
    }
    // The new name must be free, and "name/" is a folder on either side.
    if (!source.entry || target.entry)
        return false;
    if ((f.endsWith('/') || t.endsWith('/')) && !S_ISDIR(source.st.st_mode))
        return false;
    if (::renameat2(source.folder.get(), source.name.constData(), target.folder.get(), target.name.constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    const int error = errno;
    if (S_ISDIR(source.st.st_mode))
        return false;
    switch (error) {
    case EXDEV:
        return moveAcross(source, target, from, to);
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
        // A file system that cannot promise not to replace: a hard link
        // refuses an existing name by itself.
        if (linkThenUnlink(source, target))
            return true;
        return errno == EXDEV && moveAcross(source, target, from, to);
    default:
        return false;
    }
}

bool remove(const QString& path)
{
    Reached r;
    try {
        r = reach(native(path), LastLink::Keep);
    } catch (const Refusal&) {
        return false;
    }
    if (!r.entry || S_ISDIR(r.st.st_mode))
        return false;
    if (!S_ISLNK(r.st.st_mode) && !(r.st.st_mode & S_IWUSR))
        return false;
    // The name goes only while it is the file that was looked at (the
    // kernel removes by name alone).
    return removeIfStill(r.folder.get(), r.name, r.st, false) == 0;
}

// The names are made full paths at once, as the error texts show them: the
// bytes may be copied on another thread, after the current folder has moved.
Copying::Copying(const QString& from, const QString& to) : shownFrom_(fullPath(from)), shownTo_(fullPath(to))
{
    // The source is found by the same rule as the destination: a link that
    // another user planted in a sticky folder is not followed to a file of
    // ours that they could then read in the copy.
    try {
        const Reached found = reach(native(from), LastLink::Follow);
        if (!found.entry)
            throw Refusal(ENOENT);
        if (S_ISDIR(found.st.st_mode))
            throw Refusal(EISDIR);
        if (!S_ISREG(found.st.st_mode))
            throw Refusal(texts::notRegular());
        in_ = reopen(found.entry.get(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        if (!in_ || ::fstat(in_.get(), &source_) != 0)
            throw Refusal(errno);
    } catch (const Refusal& refusal) {
        throw Error(openErrorAt(shownFrom_, refusal.reason()));
    }

    try {
        Destination d = findDestination(native(to));
        if (d.exists() && sameFile(d.st, source_))
            throw Error(createErrorAt(shownTo_, texts::sameFile()));
        // A new copy has the source's permissions, narrowed by the umask, as cp gives it.
        out_ = std::make_unique<Replacement>(std::move(d), source_.st_mode & 0777);
    } catch (const Refusal& refusal) {
        throw Error(createErrorAt(shownTo_, refusal.reason()));
    }
}

Copying::~Copying() = default;

void Copying::finish(WorkSteps* steps)
{
    const Advanced advanced = [&](off_t at) {
        steps->progressed(at, source_.st_size);
        steps->checkCancelled();
    };
    const CopyFailure failure = copyBytes(in_.get(), out_->fd(), source_, steps ? &advanced : nullptr);
    if (failure.error && failure.reading)
        throw Error(openErrorAt(shownFrom_, systemText(failure.error)));
    if (failure.error)
        throw Error(createErrorAt(shownTo_, systemText(failure.error)));
    try {
        if (steps) {
            // Putting the copy over an old file waits for it to be on disk;
            // that wait comes before the last step, while Esc still stops it.
            if (out_->replacesExisting()) {
                ::fsync(out_->fd()); // the commit syncs again, and says so if it fails
                steps->progressed(source_.st_size, source_.st_size);
            }
            if (!steps->beginLastStep())
                throw WorkCancelled();
        }
        out_->commit();
    } catch (const Refusal& refusal) {
        throw Error(createErrorAt(shownTo_, refusal.reason()));
    }
}

void copy(const QString& from, const QString& to)
{
    Copying(from, to).finish();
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
