/*
 * Puts a new version of a file in place by writing it under a temporary name in the same folder
 * and renaming it to the final one, so that a failure before the rename leaves the old file as it
 * was. findDestination follows links to the real folder and name; its Destination is moved into a
 * Replacement, which creates the temporary file with the old one's owner, permissions and extended
 * attributes. Once the contents are written, commit() renames it; without that the destructor
 * removes it.
 */
#include "platform/core/ReplaceFile.h"

#include "platform/core/FileTexts.h"
#include "platform/core/Names.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

// Prefix of the temporary names a new version is written under before it
// takes its place; short, so that it fits wherever the final name fits.
const char kTemporaryPrefix[] = ".tutor-";
// As many links in a row as the kernel follows.
constexpr int kMaxLinks = 40;
// Set only once the bytes are written: a write takes it away.
const char kCapability[] = "security.capability";

[[noreturn]] void refuse(int error)
{
    throw Refusal(systemText(error));
}

QByteArray lastPart(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A path to an open descriptor, for calls on extended attributes: they refuse an O_PATH descriptor
// itself but work through this link.
QByteArray procPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Where an open folder is, for the texts.
QByteArray pathOf(int fd)
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t n = ::readlink(procPath(fd).constData(), buffer.data(), buffer.size());
    return n > 0 ? QByteArray(buffer.data(), qsizetype(n)) : QByteArray();
}

std::optional<QByteArray> readLinkAt(int folder, const QByteArray& name)
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.constData(), buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        // readlinkat cuts a long target without saying so: a result that fills the buffer may be
        // incomplete, so it is read again into twice the room.
        if (std::size_t(n) < buffer.size())
            return QByteArray(buffer.data(), qsizetype(n));
        buffer.resize(buffer.size() * 2);
    }
}

// The names of a list of extended attributes, as listxattr gives them.
template <class List>
std::optional<std::vector<QByteArray>> attributeNames(List list)
{
    // The size is asked first and the list read second; ERANGE means the list grew in between, so
    // both are done again.
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<QByteArray>()) : std::nullopt;
        QByteArray buffer(size, '\0');
        const ssize_t n = list(buffer.data(), std::size_t(size));
        if (n < 0 && errno == ERANGE)
            continue;
        if (n < 0)
            return std::nullopt;
        std::vector<QByteArray> names;
        for (const QByteArray& name : buffer.left(n).split('\0'))
            if (!name.isEmpty())
                names.push_back(name);
        return names;
    }
}

std::optional<QByteArray> attributeValue(const QByteArray& path, const QByteArray& name)
{
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, '\0');
        const ssize_t n = ::getxattr(path.constData(), name.constData(), value.data(), std::size_t(size));
        if (n < 0 && errno == ERANGE)
            continue;
        if (n < 0)
            return std::nullopt;
        value.truncate(n);
        return value;
    }
}

} // namespace

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Follows the kernel's rule for links in sticky folders open to all: in a folder of mode 1777
// owned by root, user 1000 may follow their own links and root's, but not one made by user 1001.
bool protectedLink(const struct stat& folder, const struct stat& link)
{
    const bool stickyAndOpen = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return stickyAndOpen && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

bool protectedLink(const QByteArray& path)
{
    struct stat link {}, folder {};
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return false;
    return ::stat(folderOf(path).constData(), &folder) == 0 && protectedLink(folder, link);
}

Destination findDestination(const QByteArray& path)
{
    if (path.isEmpty())
        refuse(ENOENT);
    if (path.endsWith('/')) {
        // The kernel would say "Is a directory" of a missing "g/" as of a
        // folder; the name with its slash is refused for what it is.
        struct stat st {};
        if (::stat(path.constData(), &st) != 0)
            refuse(errno);
        refuse(S_ISDIR(st.st_mode) ? EISDIR : ENOTDIR);
    }

    Destination d;
    // O_PATH needs no read permission on the folder. Later steps start from this descriptor, so
    // they stay in the same folder even if its path is renamed meanwhile.
    d.folder.reset(::open(folderOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!d.folder)
        refuse(errno);
    d.name = lastPart(path);
    bool throughLink = false;
    for (int links = 0;; ++links) {
        if (::fstatat(d.folder.get(), d.name.constData(), &d.st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && throughLink)
                throw Refusal(texts::danglingLink());
            if (errno == ENOENT)
                return d;
            refuse(errno);
        }
        if (!S_ISLNK(d.st.st_mode))
            break;
        // A copy writes through a link, as cp does, where the kernel would let it.
        struct stat folder {};
        // Forty links are followed; a forty-first, met when links is 40, is refused, which also
        // ends a loop of links.
        if (links == kMaxLinks)
            refuse(ELOOP);
        if (::fstat(d.folder.get(), &folder) != 0)
            refuse(errno);
        if (protectedLink(folder, d.st))
            refuse(EACCES);
        const std::optional<QByteArray> target = readLinkAt(d.folder.get(), d.name);
        if (!target)
            refuse(errno);
        if (target->endsWith('/')) {
            struct stat st {};
            if (::fstatat(d.folder.get(), target->constData(), &st, 0) != 0)
                refuse(errno);
            refuse(S_ISDIR(st.st_mode) ? EISDIR : ENOTDIR);
        }
        // A relative target counts from the link's own folder: for "../b/c" the folder becomes
        // "../b" from there and the name "c". Without a slash the folder stays.
        if (target->contains('/')) {
            Fd next(::openat(d.folder.get(), folderOf(*target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!next)
                refuse(errno);
            d.folder = std::move(next);
        }
        d.name = lastPart(*target);
        throughLink = true;
    }
    d.exists = true;
    if (S_ISDIR(d.st.st_mode))
        refuse(EISDIR);
    if (!S_ISREG(d.st.st_mode))
        throw Refusal(texts::notRegular());
    // A read-only file is not replaced, as that attribute promises; nor is a
    // file we could not have written in place.
    if (!(d.st.st_mode & S_IWUSR))
        refuse(EACCES);
    if (::faccessat(d.folder.get(), d.name.constData(), W_OK, AT_EACCESS) != 0)
        refuse(errno);
    return d;
}

// Makes the attributes of `to` match those of fromFd, apart from the ones the two flags let it
// skip. Returns 0 or an errno value; *failed then names the attribute, or is empty when a list
// could not be read.
int copyExtendedAttributes(int fromFd, int to, QByteArray* failed, bool skipCapability, bool skipUnsupported)
{
    const QByteArray from = procPath(fromFd);
    const auto wanted = attributeNames([&](char* list, std::size_t size) { return ::listxattr(from.constData(), list, size); });
    const auto present = attributeNames([&](char* list, std::size_t size) { return ::flistxattr(to, list, size); });
    if (!wanted || !present) {
        *failed = QByteArray();
        return errno;
    }
    // The new file may have got attributes at its creation, such as an access list inherited from
    // the folder; those the source lacks are removed.
    for (const QByteArray& name : *present) {
        const bool keep = std::find(wanted->begin(), wanted->end(), name) != wanted->end();
        if (!keep && ::fremovexattr(to, name.constData()) != 0 && errno != ENODATA) {
            *failed = name;
            return errno;
        }
    }
    for (const QByteArray& name : *wanted) {
        if (skipCapability && name == kCapability)
            continue;
        const std::optional<QByteArray> value = attributeValue(from, name);
        if (!value && errno == ENODATA)
            continue; // gone meanwhile
        if (!value) {
            *failed = name;
            return errno;
        }
        if (::fsetxattr(to, name.constData(), value->constData(), std::size_t(value->size()), 0) != 0) {
            if (skipUnsupported && errno == ENOTSUP)
                continue;
            *failed = name;
            return errno;
        }
    }
    return 0;
}

Replacement::Replacement(Destination destination, mode_t newFileMode) : destination_(std::move(destination))
{
    const Destination& d = destination_;
    // Renaming over one of several hard links would leave the other names on the old contents.
    if (d.exists && d.st.st_nlink > 1)
        throw Refusal(texts::otherNames());
    // Special bits stay off until commit(): an old mode of 04755 starts as 0755.
    const mode_t mode = (d.exists ? d.st.st_mode : newFileMode) & 0777;
    // O_EXCL makes the open fail if the name exists, and another random one is tried; a different
    // error ends the loop at once.
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        temporary_ = kTemporaryPrefix + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        file_.reset(::openat(d.folder.get(), temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!file_ && errno != EEXIST)
            break;
    }
    if (!file_) {
        // Saved first, because pathOf makes a system call that may change errno.
        const int error = errno;
        throw Refusal(texts::folderRefused().arg(shownName(pathOf(d.folder.get())), systemText(error)));
    }
    if (!d.exists)
        return;
    // An exception leaving a constructor means the destructor does not run, so the temporary file
    // is removed here.
    try {
        // The owner and group first: a change of owner takes special bits away.
        struct stat made {};
        if (::fstat(file_.get(), &made) != 0)
            refuse(errno);
        if ((made.st_uid != d.st.st_uid || made.st_gid != d.st.st_gid)
            && ::fchown(file_.get(), d.st.st_uid, d.st.st_gid) != 0)
            throw Refusal(texts::ownerNotKept());
        // The umask may have narrowed the mode given to openat: 0664 under 022 becomes 0644.
        if (::fchmod(file_.get(), mode) != 0)
            refuse(errno);
        const Fd old(::openat(d.folder.get(), d.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        QByteArray failed;
        if (!old || copyExtendedAttributes(old.get(), file_.get(), &failed, true) != 0)
            throw Refusal(texts::attributeNotKept().arg(QString::fromUtf8(failed)));
    } catch (...) {
        file_.reset();
        ::unlinkat(d.folder.get(), temporary_.constData(), 0);
        throw;
    }
}

Replacement::~Replacement()
{
    if (committed_ || temporary_.isEmpty())
        return;
    file_.reset();
    ::unlinkat(destination_.folder.get(), temporary_.constData(), 0);
}

// To be called once, after all the contents are written. Throwing before the rename leaves
// committed_ unset, so the destructor still removes the temporary file.
void Replacement::commit()
{
    const Destination& d = destination_;
    if (d.exists) {
        // The bits a write takes away (set-user-ID, set-group-ID and the
        // capabilities of a program) go on last.
        if ((d.st.st_mode & 07000) && ::fchmod(file_.get(), d.st.st_mode & 07777) != 0)
            refuse(errno);
        const QByteArray old = procPath(d.folder.get()) + '/' + d.name;
        if (const std::optional<QByteArray> value = attributeValue(old, kCapability)) {
            if (::fsetxattr(file_.get(), kCapability, value->constData(), std::size_t(value->size()), 0) != 0)
                throw Refusal(texts::attributeNotKept().arg(QString::fromLatin1(kCapability)));
        }
        // The old file is only given up for a new one that is on disk; a new
        // name has nothing to lose and is left to the system's own
        // write-back, as any copy is.
        if (::fsync(file_.get()) != 0)
            refuse(errno);
    }
    // Some file systems report a failed write only at close, so this is checked before the old
    // file is given up.
    if (file_.close() != 0)
        refuse(errno);
    const int folder = d.folder.get();
    // renameat replaces the old file in one step. For a new name, RENAME_NOREPLACE refuses with
    // EEXIST if a file of that name has appeared since findDestination looked.
    int renamed = d.exists ? ::renameat(folder, temporary_.constData(), folder, d.name.constData())
                           : ::renameat2(folder, temporary_.constData(), folder, d.name.constData(), RENAME_NOREPLACE);
    // These errors can mean that the file system or kernel does not support the flag or the call,
    // not that the name is taken.
    if (!d.exists && renamed != 0 && (errno == EINVAL || errno == ENOSYS))
        renamed = ::renameat(folder, temporary_.constData(), folder, d.name.constData());
    if (renamed != 0)
        refuse(errno);
    committed_ = true;
    if (d.exists) {
        // The folder is flushed too, so that the rename itself reaches the disk. A failure is
        // ignored: the new file is already in place.
        const Fd sync(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (sync)
            ::fsync(sync.get());
    }
}

} // namespace platform
