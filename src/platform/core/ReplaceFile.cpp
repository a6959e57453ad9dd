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
    throw Refusal(error);
}

// Where an open folder is, for the texts.
QByteArray pathOf(int fd)
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t n = ::readlink(descriptorPath(fd).constData(), buffer.data(), buffer.size());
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

Refusal::Refusal(int error) : reason_(systemText(error)), error_(error) {}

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

Reached reach(const QByteArray& path, LastLink last)
{
    if (path.isEmpty())
        refuse(ENOENT);
    if (path.size() >= PATH_MAX)
        refuse(ENAMETOOLONG);
    const auto start = [](bool fromRoot) {
        Fd folder(::open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder)
            refuse(errno);
        return folder;
    };
    // The parts still to walk, the next one last; a link's target takes the
    // place of the link.
    QList<QByteArray> parts;
    const auto push = [&parts](const QByteArray& text) {
        const QList<QByteArray> split = text.split('/');
        for (auto it = split.crbegin(); it != split.crend(); ++it)
            if (!it->isEmpty() && *it != ".")
                parts.append(*it);
    };
    push(path);
    // "name/" is a folder, reached through links as the kernel reaches it.
    bool folderOnly = path.endsWith('/');
    Reached r;
    r.folder = start(path.startsWith('/'));
    int links = 0;
    while (!parts.isEmpty()) {
        const QByteArray part = parts.takeLast();
        const bool lastPart = parts.isEmpty();
        Fd entry(::openat(r.folder.get(), part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry && errno == ENOENT && lastPart) {
            r.name = part;
            return r;
        }
        struct stat st {};
        if (!entry || ::fstat(entry.get(), &st) != 0)
            refuse(errno);
        if (S_ISLNK(st.st_mode) && (!lastPart || last == LastLink::Follow || folderOnly)) {
            struct stat folder {};
            if (++links > kMaxLinks)
                refuse(ELOOP);
            if (::fstat(r.folder.get(), &folder) != 0)
                refuse(errno);
            if (protectedLink(folder, st))
                refuse(EACCES);
            const std::optional<QByteArray> target = readLinkAt(entry.get(), QByteArray());
            if (!target)
                refuse(errno);
            if (target->isEmpty())
                refuse(ENOENT);
            if (target->startsWith('/'))
                r.folder = start(true);
            if (lastPart) {
                r.throughLink = true;
                folderOnly = folderOnly || target->endsWith('/');
            }
            push(*target);
            if (parts.isEmpty()) // a link to "/" or "."
                parts.append(QByteArrayLiteral("."));
            continue;
        }
        if (lastPart) {
            if (folderOnly && !S_ISDIR(st.st_mode))
                refuse(ENOTDIR);
            r.name = part;
            r.entry = std::move(entry);
            r.st = st;
            return r;
        }
        if (!S_ISDIR(st.st_mode))
            refuse(ENOTDIR);
        r.folder = std::move(entry);
    }
    // The path names a folder where the walk began ("/", "."): itself.
    r.name = QByteArrayLiteral(".");
    r.entry.reset(::openat(r.folder.get(), ".", O_PATH | O_CLOEXEC));
    if (!r.entry || ::fstat(r.entry.get(), &r.st) != 0)
        refuse(errno);
    return r;
}

QByteArray descriptorPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

Fd reopen(int fd, int flags)
{
    return Fd(::open(descriptorPath(fd).constData(), flags | O_CLOEXEC));
}

Destination findDestination(const QByteArray& path)
{
    if (path.isEmpty())
        refuse(ENOENT);
    Reached r = reach(path, LastLink::Follow);
    // The kernel would say "Is a directory" of a missing "g/" as of a
    // folder; the name with its slash is refused for what it is.
    if (path.endsWith('/'))
        refuse(r.entry ? EISDIR : ENOENT);
    Destination d;
    d.folder = std::move(r.folder);
    d.name = std::move(r.name);
    if (!r.entry) {
        if (r.throughLink)
            throw Refusal(texts::danglingLink());
        return d;
    }
    d.file = std::move(r.entry);
    d.st = r.st;
    if (S_ISDIR(d.st.st_mode))
        refuse(EISDIR);
    if (!S_ISREG(d.st.st_mode))
        throw Refusal(texts::notRegular());
    // A read-only file is not replaced, as that attribute promises; nor is a
    // file we could not have written in place.
    if (!(d.st.st_mode & S_IWUSR))
        refuse(EACCES);
    if (::faccessat(AT_FDCWD, descriptorPath(d.file.get()).constData(), W_OK, AT_EACCESS) != 0)
        refuse(errno);
    return d;
}

int copyExtendedAttributes(int fromFd, int to, QByteArray* failed, bool skipCapability, bool skipUnsupported)
{
    const QByteArray from = descriptorPath(fromFd);
    const auto wanted = attributeNames([&](char* list, std::size_t size) { return ::listxattr(from.constData(), list, size); });
    const auto present = attributeNames([&](char* list, std::size_t size) { return ::flistxattr(to, list, size); });
    if (!wanted || !present) {
        *failed = QByteArray();
        return errno;
    }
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
    if (d.exists() && d.st.st_nlink > 1)
        throw Refusal(texts::otherNames());
    const mode_t mode = (d.exists() ? d.st.st_mode : newFileMode) & 0777;
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        temporary_ = kTemporaryPrefix + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        file_.reset(::openat(d.folder.get(), temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!file_ && errno != EEXIST)
            break;
    }
    if (!file_) {
        const int error = errno;
        throw Refusal(texts::folderRefused().arg(shownName(pathOf(d.folder.get())), systemText(error)));
    }
    if (!d.exists())
        return;
    try {
        // The owner and group first: a change of owner takes special bits away.
        struct stat made {};
        if (::fstat(file_.get(), &made) != 0)
            refuse(errno);
        if ((made.st_uid != d.st.st_uid || made.st_gid != d.st.st_gid)
            && ::fchown(file_.get(), d.st.st_uid, d.st.st_gid) != 0)
            throw Refusal(texts::ownerNotKept());
        if (::fchmod(file_.get(), mode) != 0)
            refuse(errno);
        QByteArray failed;
        if (copyExtendedAttributes(d.file.get(), file_.get(), &failed, true) != 0)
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

void Replacement::commit()
{
    const Destination& d = destination_;
    if (d.exists()) {
        // The bits a write takes away (set-user-ID, set-group-ID and the
        // capabilities of a program) go on last.
        if ((d.st.st_mode & 07000) && ::fchmod(file_.get(), d.st.st_mode & 07777) != 0)
            refuse(errno);
        if (const std::optional<QByteArray> value = attributeValue(descriptorPath(d.file.get()), kCapability)) {
            if (::fsetxattr(file_.get(), kCapability, value->constData(), std::size_t(value->size()), 0) != 0)
                throw Refusal(texts::attributeNotKept().arg(QString::fromLatin1(kCapability)));
        }
        // The old file is only given up for a new one that is on disk; a new
        // name has nothing to lose and is left to the system's own
        // write-back, as any copy is.
        if (::fsync(file_.get()) != 0)
            refuse(errno);
    }
    if (file_.close() != 0)
        refuse(errno);
    const int folder = d.folder.get();
    int renamed = d.exists() ? ::renameat(folder, temporary_.constData(), folder, d.name.constData())
                           : ::renameat2(folder, temporary_.constData(), folder, d.name.constData(), RENAME_NOREPLACE);
    if (!d.exists() && renamed != 0 && (errno == EINVAL || errno == ENOSYS))
        renamed = ::renameat(folder, temporary_.constData(), folder, d.name.constData());
    if (renamed != 0)
        refuse(errno);
    committed_ = true;
    if (d.exists()) {
        const Fd sync(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (sync)
            ::fsync(sync.get());
    }
}

} // namespace platform
