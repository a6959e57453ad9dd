// What the file examples and the picture save do to a learner's files, case
// by case, as root and as an unprivileged user: under names that are not
// UTF-8 or only look alike, through links another user planted in a sticky
// folder, onto files in folders the user may not write, of another owner,
// with extended attributes or other names (hard links), across file systems,
// on pipes, locked files, endless devices and sparse files. Every case builds
// a small tree, runs one operation in a child process as the user it is for
// (a child that hangs is stopped and the case fails), and compares what the
// operation said and every entry of the tree before and after: kind, bytes,
// mode, owner, extended attributes, hard links, holes and times.
#include "Files.h"

#include "platform/core/Error.h"
#include "platform/core/FileTexts.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileList.h"
#include "platform/files/FileOps.h"
#include "platform/files/TextFile.h"
#include "platform/pictures/Picture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/sysmacros.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fileops = platform::fileops;
namespace attributes = platform::attributes;
namespace texts = platform::texts;

namespace {

// The unprivileged user the cases run as when the suite runs as root (the
// "nobody" of Debian, which needs no entry to be made), and another user
// who plants links and owns files that are not the learner's.
constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;
// Differs from both users a case can run as under root, so an entry given to this owner is foreign
// to root and to kUser alike.
constexpr uid_t kOther = 65533; // and group
// A child that has not answered by then is taken to hang.
constexpr int kChildSeconds = 10;

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// --- The tree ------------------------------------------------------------------

// One entry of a tree, as text, so that a difference reads plainly.
struct Entry {
    QString kind; // file, folder, link, pipe, other
    // The permission bits together with the set-id and sticky bits, without the file type.
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    QString bytes;  // a file's bytes (or their digest), a link's target
    // Whether fewer blocks are allocated than the size calls for; see walk().
    bool sparse = false;
    // The name met first reads "(first)", and a later one names the name met just before it.
    // Breaking a hard link therefore changes the text even when the bytes stay equal.
    QString links;  // the other names of a hard-linked file
    // In an expected tree the value "*" accepts whatever value is seen, but the attribute itself
    // has to be there.
    QMap<QByteArray, QByteArray> xattrs;
    // Filled in for regular files. Folders and links keep it empty, so adding a file does not
    // count as a change to the folder around it.
    QString mtime;  // "*": any

    QString text() const
    {
        // Values are written in hex because they are binary. The bytes go in with the last arg()
        // call: they may hold sequences such as %25, which a further arg() would take for a place
        // marker.
        QStringList x;
        for (auto it = xattrs.cbegin(); it != xattrs.cend(); ++it)
            x << QString::fromLatin1(it.key()) + QLatin1Char('=')
                     + (it.value() == "*" ? QStringLiteral("*") : QString::fromLatin1(it.value().toHex()));
        return QStringLiteral("%1 %2 %3:%4 %5%6%7 [%8] %9")
            .arg(kind, QString::number(mode, 8))
            .arg(uid)
            .arg(gid)
            .arg(bytes, sparse ? QStringLiteral(" sparse") : QString(),
                 links.isEmpty() ? QString() : QStringLiteral(" linked to ") + links, x.join(QLatin1Char(' ')), mtime);
    }
};

using Tree = QMap<QByteArray, Entry>; // by path under the case folder ("." for the folder itself)

QString printable(const QByteArray& name)
{
    // Bytes outside the plain set become %XX, so "a\xff.txt" reads "a%FF.txt". A percent sign
    // itself becomes %25, so two different names cannot end up with the same text.
    return QString::fromLatin1(name.toPercentEncoding("/.-_~ +()[]"));
}

// A file's bytes: small ones as they are; larger ones as a digest of their
// non-zero blocks and where they are, so that holes and written zeros read
// alike and a 2 GiB sparse file is read in no time.
QString contentOf(int fd, off_t size)
{
    // Up to 4096 bytes are shown in full between quotes. A failed read shows as empty quotes.
    if (size <= 4096) {
        QByteArray bytes(size, '\0');
        const ssize_t n = ::pread(fd, bytes.data(), std::size_t(size), 0);
        return QStringLiteral("\"%1\"").arg(printable(bytes.left(n > 0 ? n : 0)));
    }
    constexpr off_t kBlock = 65536;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    std::vector<char> block(kBlock), zeros(kBlock, '\0');
    off_t next = 0; // the first block not yet looked at
    for (off_t at = 0; at < size;) {
        // Jumps over a hole to the next data. The call fails once nothing but a hole is left, and
        // that ends the loop.
        const off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0)
            break;
        // The end of the file counts as a hole, so this gives an end for the last stretch of data
        // as well.
        const off_t hole = ::lseek(fd, data, SEEK_HOLE);
        if (hole <= data)
            break;
        // Data stretches are widened to whole 64 KiB blocks, as file systems may report different
        // borders for the same content. `next` keeps a block from being hashed twice: with data at
        // 0-4096 and 8192-12288 both start in block 0, and after the first one `next` is 65536,
        // past the end of the second.
        for (off_t b = std::max(next, data - data % kBlock); b < hole; b += kBlock) {
            next = b + kBlock;
            const ssize_t n = ::pread(fd, block.data(), std::size_t(kBlock), b);
            if (n <= 0)
                break;
            // Blocks of zeros are left out, so a file with zeros written into it gets the same
            // digest as one with a hole there.
            if (std::memcmp(block.data(), zeros.data(), std::size_t(n)) != 0) {
                // The block's number goes into the digest too; otherwise the same data moved to
                // another offset would look unchanged.
                hash.addData(QByteArray::number(qint64(b / kBlock)));
                hash.addData(QByteArrayView(block.data(), n));
            }
        }
        at = hole;
    }
    // The size is part of the text because trailing zeros leave no trace in the digest.
    return QStringLiteral("%1 bytes %2").arg(qint64(size)).arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

// The same for bytes the test holds, as a tree would show them in a file.
QString shownBytes(const QByteArray& bytes)
{
    // An anonymous file in memory, so that the expected bytes pass through the same contentOf() as
    // a real file and come out in the same form.
    const int fd = ::memfd_create("expected", MFD_CLOEXEC);
    ::write(fd, bytes.constData(), std::size_t(bytes.size()));
    const QString shown = contentOf(fd, bytes.size());
    ::close(fd);
    return shown;
}

QMap<QByteArray, QByteArray> xattrsOf(const QByteArray& path)
{
    QMap<QByteArray, QByteArray> out;
    // 64 KiB is the most Linux returns for a list of names and also for one value, so a single
    // call is enough.
    QByteArray names(65536, '\0');
    // The l-variants read the attributes of a link itself and not those of its target.
    const ssize_t n = ::llistxattr(path.constData(), names.data(), std::size_t(names.size()));
    // The names come one after another, each ended by a zero byte, so the split leaves an empty
    // piece at the end.
    for (const QByteArray& name : names.left(n > 0 ? n : 0).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t v = ::lgetxattr(path.constData(), name.constData(), value.data(), std::size_t(value.size()));
        out[name] = value.left(v > 0 ? v : 0);
    }
    return out;
}

void walk(const QByteArray& root, const QByteArray& relative, Tree& tree, QMap<QPair<dev_t, ino_t>, QByteArray>& inodes)
{
    // The folder itself is stored under "."; the entries below it go by their path without that
    // prefix.
    const QByteArray path = relative == "." ? root : root + '/' + relative;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return;
    Entry e;
    e.mode = st.st_mode & 07777;
    e.uid = st.st_uid;
    e.gid = st.st_gid;
    e.xattrs = xattrsOf(path);
    if (S_ISREG(st.st_mode)) {
        e.kind = QStringLiteral("file");
        // Does not follow a link and does not wait, in case the entry is no longer the regular
        // file that lstat saw.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        e.bytes = fd >= 0 ? contentOf(fd, st.st_size) : QStringLiteral("unreadable");
        if (fd >= 0)
            ::close(fd);
        // st_blocks counts units of 512 bytes whatever the file system's block size. A 64 MiB file
        // with 16 units allocated holds 8192 bytes, far below 67108864, and is sparse.
        e.sparse = st.st_size > 0 && st.st_blocks * 512 < st.st_size;
        e.mtime = QStringLiteral("%1.%2").arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
        if (st.st_nlink > 1) {
            // Inode numbers repeat across file systems, and a case may mount one inside its
            // folder, so the device belongs to the key.
            const auto key = qMakePair(st.st_dev, st.st_ino);
            e.links = inodes.contains(key) ? printable(inodes[key]) : QStringLiteral("(first)");
            inodes.insert(key, relative);
        }
    } else if (S_ISDIR(st.st_mode)) {
        e.kind = QStringLiteral("folder");
    } else if (S_ISLNK(st.st_mode)) {
        e.kind = QStringLiteral("link");
        char target[4096] = {};
        const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
        // The target is recorded as text and not followed. A link that leads somewhere else shows
        // as a change, and a dangling one does no harm.
        e.bytes = printable(QByteArray(target, n > 0 ? int(n) : 0));
    } else {
        e.kind = S_ISFIFO(st.st_mode) ? QStringLiteral("pipe") : QStringLiteral("other");
    }
    tree[relative] = e;
    if (!S_ISDIR(st.st_mode))
        return;
    // Names are handled as raw bytes throughout, since several cases use names that are not valid
    // UTF-8.
    for (const QByteArray& name : testsupport::nativeNames(path))
        walk(root, relative == "." ? name : relative + '/' + name, tree, inodes);
}

Tree snapshot(const QByteArray& root)
{
    Tree tree;
    QMap<QPair<dev_t, ino_t>, QByteArray> inodes;
    walk(root, ".", tree, inodes);
    return tree;
}

// One line of text for each entry, sorted by path. With `wildcards`, an open value "*" is replaced
// by the one seen there, so that it compares equal.
QStringList lines(const Tree& tree, const Tree* wildcards = nullptr)
{
    QStringList out;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        // A copy, so filling in the open values leaves the expected tree as it was.
        Entry e = it.value();
        // What the expected tree leaves open is taken from the tree seen.
        if (wildcards && wildcards->contains(it.key())) {
            const Entry& seen = (*wildcards)[it.key()];
            if (e.mtime == QLatin1String("*"))
                e.mtime = seen.mtime;
            // When the seen entry lacks the attribute, the "*" stays in the line and the
            // comparison fails, which is how a missing attribute is noticed.
            for (auto x = e.xattrs.begin(); x != e.xattrs.end(); ++x)
                if (x.value() == "*" && seen.xattrs.contains(x.key()))
                    x.value() = seen.xattrs[x.key()];
        }
        out << printable(it.key()) + QStringLiteral(": ") + e.text();
    }
    return out;
}

// --- Building a case's tree -------------------------------------------------------

QByteArray bitmap(int width, int height, quint8 shade)
{
    // A bitmap row is padded to a multiple of four bytes. Width 4 takes 12 bytes and needs no
    // padding; width 5 would take 15 and be padded to 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray pixels(stride * height, char(shade));
    QByteArray file;
    // Appends the lowest n bytes of v, lowest first, as the bitmap format stores its numbers.
    auto le = [&](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            file.append(char((v >> (8 * i)) & 0xFF));
    };
    file.append("BM");
    // The whole file: 14 bytes of file header, 40 of picture header, then the pixels. A 4 x 4
    // picture has 48 bytes of pixels, which makes 102.
    le(quint32(14 + 40 + pixels.size()), 4);
    le(0, 4);
    // Where the pixels begin, right behind the two headers, at byte 54.
    le(14 + 40, 4);
    le(40, 4);
    le(quint32(width), 4);
    le(quint32(height), 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(quint32(pixels.size()), 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    return file + pixels;
}

// The tree of one case, made in its folder by the suite's own user, the
// learner's files given to the user the case runs as.
class Fixture {
public:
    Fixture(const QByteArray& folder, uid_t uid, gid_t gid) : folder_(folder), uid_(uid), gid_(gid) {}
    // Undoes what would keep the case's folder from being removed. The order matters: open files
    // keep a mount busy, so they are closed first, and the mounts go last.
    ~Fixture()
    {
        for (int fd : held_)
            ::close(fd);
        for (const QByteArray& path : immutable_) {
            int flags = 0;
            const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                // Clears the one flag and writes the others back. With it set, not even root could
                // delete what is in the folder.
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
        // Taken off by hand from the back, since a vector does not promise in which order it
        // destroys its elements.
        while (!mounts_.empty())
            mounts_.pop_back(); // the inner ones first
    }
    // A copy would close the descriptors and undo the flags a second time.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    bool root() const { return uid_ == 0; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }
    QByteArray path(const QByteArray& name) const { return folder_ + '/' + name; }
    // Why the case cannot be built here; empty when it can.
    const QString& missing() const { return missing_; }

    // The case's user's, or another user's (whose group has the user's number).
    void own(const QByteArray& name, std::optional<uid_t> uid = {})
    {
        if (runningAsRoot())
            ::lchown(path(name).constData(), uid.value_or(uid_), uid ? gid_t(*uid) : gid_);
    }
    void chmod(const QByteArray& name, mode_t mode)
    {
        QVERIFY(::chmod(path(name).constData(), mode) == 0);
    }
    void file(const QByteArray& name, const QByteArray& bytes, mode_t mode = 0644, std::optional<uid_t> owner = {})
    {
        const int fd = ::open(path(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
        QVERIFY2(fd >= 0, name.constData());
        QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
        QVERIFY(::chmod(path(name).constData(), mode) == 0);
        own(name, owner);
    }
    void folder(const QByteArray& name, mode_t mode = 0755, std::optional<uid_t> owner = {})
    {
        QVERIFY2(::mkdir(path(name).constData(), 0700) == 0, name.constData());
        own(name, owner);
        QVERIFY(::chmod(path(name).constData(), mode) == 0);
    }
    void link(const QByteArray& name, const QByteArray& target, std::optional<uid_t> owner = {})
    {
        QVERIFY2(::symlink(target.constData(), path(name).constData()) == 0, name.constData());
        own(name, owner);
    }
    void hardLink(const QByteArray& existing, const QByteArray& name)
    {
        QVERIFY(::link(path(existing).constData(), path(name).constData()) == 0);
    }
    void pipe(const QByteArray& name)
    {
        QVERIFY(::mkfifo(path(name).constData(), 0644) == 0);
        own(name);
    }
    void xattr(const QByteArray& name, const char* attribute, const QByteArray& value)
    {
        const int r = ::lsetxattr(path(name).constData(), attribute, value.constData(), std::size_t(value.size()), 0);
        if (r != 0)
            missing_ = QStringLiteral("%1 cannot hold the extended attribute %2: %3")
                           .arg(QString::fromLatin1(name), QLatin1String(attribute), QString::fromLocal8Bit(std::strerror(errno)));
    }
    void times(const QByteArray& name, time_t modified)
    {
        const struct timespec t[2] = {{modified, 0}, {modified, 250}};
        QVERIFY(::utimensat(AT_FDCWD, path(name).constData(), t, AT_SYMLINK_NOFOLLOW) == 0);
    }
    // Data at the start and at the end, holes between.
    void sparse(const QByteArray& name, off_t size)
    {
        const int fd = ::open(path(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, "head", 4, 0), ssize_t(4));
        QVERIFY(::ftruncate(fd, size) == 0);
        QCOMPARE(::pwrite(fd, "tail", 4, size - 4), ssize_t(4));
        ::close(fd);
        own(name);
    }
    void tmpfs(const QByteArray& name, const char* size, const char* type = "tmpfs")
    {
        folder(name);
        if (!runningAsRoot()) {
            missing_ = QStringLiteral("mounting a tmpfs needs root; run the tests as root to cover this");
            return;
        }
        mounts_.push_back(std::make_unique<testsupport::TmpfsMount>(path(name), size, type));
        if (!mounts_.back()->mounted()) {
            missing_ = QStringLiteral("cannot mount a tmpfs: ") + mounts_.back()->error();
            return;
        }
        own(name);
        ::chmod(path(name).constData(), 0755);
    }
    void fill(const QByteArray& name) { testsupport::fillFileSystem(QFile::decodeName(path(name))); }
    // A folder in which no name may be added or removed, not even by root.
    void immutable(const QByteArray& name)
    {
        int flags = 0;
        const int fd = ::open(path(name).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0)
            missing_ = QStringLiteral("cannot make a folder immutable here: ") + QString::fromLocal8Bit(std::strerror(errno));
        else
            immutable_.append(path(name));
        if (fd >= 0)
            ::close(fd);
    }
    // Another program holds the file locked for writing while the case runs.
    void lockedByAWriter(const QByteArray& name)
    {
        const int fd = ::open(path(name).constData(), O_RDWR);
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        held_.append(fd);
    }
    // A character device: the system's null device under another name.
    void device(const QByteArray& name)
    {
        requireRoot("making a device node");
        if (!runningAsRoot())
            return;
        QVERIFY(::mknod(path(name).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
        own(name);
        chmod(name, 0666);
    }
    void requireRoot(const char* why)
    {
        if (!runningAsRoot())
            missing_ = QStringLiteral("%1 needs root; run the tests as root to cover this").arg(QLatin1String(why));
    }

private:
    QByteArray folder_;
    // The user the operation runs as, which under root is not the user the suite itself runs as.
    uid_t uid_;
    gid_t gid_;
    // When several steps cannot be done, the last reason replaces the earlier ones.
    QString missing_;
    // Descriptors left open on purpose, each holding a lock until the fixture goes.
    QList<int> held_;
    std::vector<std::unique_ptr<testsupport::TmpfsMount>> mounts_;
    QList<QByteArray> immutable_;
};

// --- The cases ------------------------------------------------------------------

enum Runs { AsBoth, AsRootOnly, AsUserOnly };

struct Case {
    const char* name;
    Runs runs;
    std::function<void(Fixture&)> build;
    // Runs in the child, as the case's user, in the case's folder; what it
    // says is compared with `said` ($PWD: the case's folder; $DENIED: the
    // system's text for a refusal of that user's rights).
    std::function<QString()> operation;
    QString said;
    // The tree after the operation, from the tree before.
    std::function<void(Tree&, const Fixture&)> expect;
    // Every file made while the operation runs has at most these permissions.
    mode_t newFilesAtMost = 07777;
    // Two names in one folder that another user swaps (RENAME_EXCHANGE) over
    // and over while the operation runs; empty: none.
    QByteArray swapFolder = {}, swapA = {}, swapB = {};
    // Paths under the case folder whose entries the operation may leave in any state.
    QList<QByteArray> leftOpen = {};
    // A file whose first read waits while the suite does `meanwhile` in the
    // case's folder; empty: none.
    QByteArray heldRead = {};
    std::function<void(const QByteArray& folder)> meanwhile = {};
};

QString errorOf(const std::function<void()>& f)
{
    // Catches the platform's own error and returns its text; an empty text means that nothing was
    // thrown. Other exceptions pass through and are reported by runAs().
    try {
        f();
    } catch (const platform::Error& e) {
        return e.text();
    }
    return {};
}

QString copied(const char* from, const char* to)
{
    const QString e = errorOf([&] { fileops::copy(QString::fromUtf8(from), QString::fromUtf8(to)); });
    return e.isEmpty() ? QStringLiteral("copied") : e;
}

QString created(const char* to)
{
    const QString e = errorOf([&] { fileops::create(QString::fromUtf8(to)); });
    return e.isEmpty() ? QStringLiteral("created") : e;
}

QString moved(const char* from, const char* to)
{
    // A move answers with yes or no and carries no reason, so a refusal reads the same whatever
    // caused it.
    return fileops::move(QString::fromUtf8(from), QString::fromUtf8(to)) ? QStringLiteral("moved")
                                                                          : QStringLiteral("not moved");
}

QString viewed(const QString& path)
{
    QString text;
    const QString e = errorOf([&] { text = platform::readTextFile(path); });
    return e.isEmpty() ? QStringLiteral("viewed %1 characters").arg(text.size()) : e;
}

// The picture the saves write: read before the child starts, from a file
// of the suite's own. More than a page of a tmpfs, so that a save written
// in place over a smaller picture on a full disk stops halfway.
const QByteArray kSavedPicture = bitmap(40, 40, 0x80);
// Empty until initTestCase() fills it. The forked child inherits it in memory and needs no right
// to read the source file.
std::optional<platform::Picture> gPicture;

QString saved(const char* to)
{
    const QString e = errorOf([&] { gPicture->saveToFile(QString::fromUtf8(to)); });
    return e.isEmpty() ? QStringLiteral("saved") : e;
}

QString openedPicture(const char* path)
{
    platform::Picture picture;
    const QString e = errorOf([&] { picture.loadFromFile(QString::fromUtf8(path)); });
    return e.isEmpty() ? QStringLiteral("opened %1 x %2").arg(picture.size().width()).arg(picture.size().height()) : e;
}

// The listed names, then what an action on the one at `row` did.
QString listedThen(int row, const std::function<QString(const QString&)>& action)
{
    // The action gets the name exactly as the list shows it, with "\xFF" spelled out for a byte
    // that is not UTF-8. Finding the file again from that text is part of what is tested. A row
    // beyond the list gives an empty name.
    const QStringList names = platform::listFiles(QStringLiteral("."), QStringLiteral("*.*"));
    return names.join(QStringLiteral(" | ")) + QStringLiteral(" -> ") + action(names.value(row));
}

Entry newFile(const Fixture& f, const QString& bytes, mode_t mode)
{
    // No attributes, no other names and not sparse: a new file that carries any of these fails the
    // comparison.
    Entry e;
    e.kind = QStringLiteral("file");
    e.mode = mode;
    e.uid = f.uid();
    e.gid = f.gid();
    e.bytes = bytes;
    e.mtime = QStringLiteral("*");
    return e;
}

// A file whose bytes a replace changed and nothing else.
void replaced(Tree& t, const QByteArray& name, const QString& bytes)
{
    // Owner, mode, attributes and links stay as they were in the tree before, so a replace has to
    // preserve them to pass.
    t[name].bytes = bytes;
    t[name].mtime = QStringLiteral("*");
}

void moveEntry(Tree& t, const QByteArray& from, const QByteArray& to)
{
    // The entry moves with its time, owner and attributes, so a move has to keep them all unless
    // the case changes the entry afterwards.
    t[to] = t.take(from);
}

const QByteArray kSource = "the new bytes\n";
// The same bytes as printable() shows them inside quotes, with the line feed as %0A.
const QString kSourceShown = QStringLiteral("\"the new bytes%0A\"");
const QByteArray kCreated = QByteArray::fromHex("020a060f") + "yazre tuzmerani";
const QString kCreatedShown = QStringLiteral("\"%02%0A%06%0Fyazre tuzmerani\"");
// Put on files as a ready-made value that has to come back byte for byte after a replace or a
// move.
const QByteArray kDosAttrib = QByteArray::fromHex("000004000400000001000000220000000000000000000000000000000000000000");

// An access ACL as the kernel keeps it: owner rw, one other user r, group r,
// mask r, others nothing (the mode 0640 with one more reader).
QByteArray accessAcl(uid_t reader)
{
    QByteArray acl;
    auto le = [&](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            acl.append(char((v >> (8 * i)) & 0xFF));
    };
    le(2, 4); // version
    // The id of entries that do not name a particular user.
    const quint32 none = 0xFFFFFFFFu;
    // The kernel accepts the entries in this order of tags only. With the version in front, five
    // entries of 8 bytes make 44 bytes.
    const struct { quint16 tag, perm; quint32 id; } entries[] = {
        {0x01, 6, none}, {0x02, 4, reader}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}};
    for (const auto& e : entries) {
        le(e.tag, 2);
        le(e.perm, 2);
        le(e.id, 4);
    }
    return acl;
}

// A sticky folder open to all, as /tmp is, and in it a link that another
// user planted, leading to a file of the case's user beside the folder.
void plantLink(Fixture& f, const QByteArray& link, const QByteArray& victim)
{
    // Giving the link to another owner needs root. Without it the case is skipped, since the link
    // would belong to the user who follows it.
    f.requireRoot("planting another user's link");
    f.file(victim, "victim");
    // Owned by root and not by the link's owner, so the link has no claim to trust from the folder
    // it lies in.
    f.folder("sticky", 01777, 0);
    // Resolved from inside "sticky", so "../" leads back to the victim in the case's folder.
    f.link("sticky/" + link, "../" + victim, kOther);
}

// For operations that must leave everything alone: the tree before is the tree expected, times of
// the files included.
void unchanged(Tree&, const Fixture&) {}

// --- Races --------------------------------------------------------------------------

// How often each race runs its operation.
constexpr int kTrials = 300;

// The races run with the kernel's own protection of planted links as the
// machine has it: a test never lowers a machine's defences. Where it is on
// (fs.protected_symlinks=1, Debian's default) the kernel refuses the planted
// links itself and the races show that nothing changes; where it is off, as on
// many machines and on the build machine, they show that our rule holds alone.
bool kernelProtectsLinks()
{
    QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().trimmed() != "0";
}

// Another user's process swapping two names of theirs until it is stopped.
pid_t startSwapping(const QByteArray& folder, const QByteArray& a, const QByteArray& b)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kOther, kOther, kOther) != 0 || ::setresuid(kOther, kOther, kOther) != 0)
        ::_exit(1);
    const int dir = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (;;)
        ::renameat2(dir, a.constData(), dir, b.constData(), RENAME_EXCHANGE);
}

const QString kNothingOutside = QStringLiteral("%1 trials, nothing outside changed").arg(kTrials);

// Runs a trial kTrials times and, after each, looks at the victim's folder
// (the case user's files outside the swapped folder) and `check`: the first
// trial after which anything there changed is named with what changed.
QString raced(const std::function<void()>& trial, const std::function<QString()>& check = {})
{
    const QStringList before = lines(snapshot("victim"));
    for (int i = 1; i <= kTrials; ++i) {
        try {
            trial();
        } catch (const platform::Error&) {
        }
        const QStringList now = lines(snapshot("victim"));
        if (now != before)
            return QStringLiteral("trial %1 changed the victim: %2").arg(i).arg(now.join(QStringLiteral("; ")));
        if (check)
            if (const QString fault = check(); !fault.isEmpty())
                return QStringLiteral("trial %1: %2").arg(i).arg(fault);
    }
    return kNothingOutside;
}

// A race: the name `swapped` in the sticky folder stands now for another
// user's folder or file, now for their link to the victim's folder or file
// of the same name.
Case race(const char* name, Runs runs, const std::function<void(Fixture&)>& build, std::function<QString()> operation,
          const QByteArray& swapped)
{
    Case c{name, runs, build, std::move(operation), kNothingOutside, [](Tree&, const Fixture&) {}};
    c.swapFolder = "sticky";
    c.swapA = swapped;
    c.swapB = swapped + "-link";
    c.leftOpen = {"sticky", "moved.txt"};
    return c;
}

// The sticky folder open to all, as /tmp is, and the victim's folder beside
// it; in the sticky folder another user's folder `d` (open to all, holding a
// file of the case user's) and their link `d-link` to the victim's folder.
void plantFolderLink(Fixture& f, const QByteArray& file, const QByteArray& bytes)
{
    f.requireRoot("planting another user's link");
    f.folder("victim");
    f.file("victim/" + file, bytes);
    f.folder("sticky", 01777, 0);
    f.folder("sticky/d", 0777, kOther);
    f.file("sticky/d/" + file, bytes, 0666);
    f.link("sticky/d-link", "../victim", kOther);
}

QList<Case> cases()
{
    const QString folderRefused = texts::folderRefused();
    return {
        // Names.
        {"undecodable names: delete the listed one", AsBoth,
         [](Fixture& f) {
             f.file("a\xff.txt", "ff");
             f.file("a\xef\xbf\xbd.txt", "look-alike");
             f.file("a\xfe.txt", "fe");
         },
         [] { return listedThen(1, [](const QString& n) { return fileops::remove(n) ? QStringLiteral("removed") : QStringLiteral("kept"); }); },
         QStringLiteral("a\\xFE.txt | a\\xFF.txt | a\uFFFD.txt -> removed"),
         [](Tree& t, const Fixture&) { t.remove("a\xff.txt"); }},
        {"undecodable names: rename the listed one", AsBoth,
         [](Fixture& f) {
             f.file("a\xff.txt", "ff");
             f.file("a\xef\xbf\xbd.txt", "look-alike");
         },
         [] { return listedThen(0, [](const QString& n) { return moved(n.toUtf8().constData(), "renamed.txt"); }); },
         QStringLiteral("a\\xFF.txt | a\uFFFD.txt -> moved"),
         [](Tree& t, const Fixture&) { moveEntry(t, "a\xff.txt", "renamed.txt"); }},
        {"undecodable names: hide the listed one", AsBoth,
         [](Fixture& f) {
             f.file("a\xff.txt", "ff");
             f.file("a\xef\xbf\xbd.txt", "look-alike");
         },
         [] {
             return listedThen(0, [](const QString& n) {
                 return attributes::set(n, attributes::kHidden | attributes::kSystem) ? QStringLiteral("hidden")
                                                                                     : QStringLiteral("not hidden");
             });
         },
         QStringLiteral("a\\xFF.txt | a\uFFFD.txt -> hidden"),
         [](Tree& t, const Fixture&) { t["a\xff.txt"].xattrs["user.DOSATTRIB"] = "*"; }},
        {"undecodable names: a picture saved into the folder its shown name names", AsBoth,
         [](Fixture& f) {
             f.folder(testsupport::kByteFolder);
             f.folder(testsupport::kLookAlikeFolder);
         },
         [] { return saved("d\\xFF/saved.bmp"); }, QStringLiteral("saved"),
         [](Tree& t, const Fixture& f) {
             t[testsupport::kByteFolder + "/saved.bmp"] = newFile(f, shownBytes(kSavedPicture), 0644);
         }},
        {"look-alike names: rename the listed one", AsBoth,
         [](Fixture& f) {
             f.file("\xc3\xa9.txt", "composed");
             f.file("e\xcc\x81.txt", "decomposed");
         },
         [] {
             return listedThen(0, [](const QString& n) {
                 return fileops::move(n, QStringLiteral("chosen.txt")) ? QStringLiteral("moved") : QStringLiteral("not moved");
             });
         },
         QStringLiteral("e\u0301.txt | \u00e9.txt -> moved"),
         [](Tree& t, const Fixture&) { moveEntry(t, "e\xcc\x81.txt", "chosen.txt"); }},

        // Links another user planted in a sticky folder.
        {"copy onto another user's link in a sticky folder", AsBoth,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             plantLink(f, "link", "victim.txt");
         },
         [] { return copied("a.txt", "sticky/link"); },
         QStringLiteral("Cannot create file \"$PWD/sticky/link\". Permission denied"), unchanged},
        {"create onto another user's link in a sticky folder", AsBoth,
         [](Fixture& f) { plantLink(f, "link", "victim.txt"); },
         [] { return created("sticky/link"); },
         QStringLiteral("Cannot create file \"$PWD/sticky/link\". Permission denied"), unchanged},
        {"picture saved onto another user's link in a sticky folder", AsBoth,
         [](Fixture& f) { plantLink(f, "link.bmp", "victim.bmp"); },
         [] { return saved("sticky/link.bmp"); },
         QStringLiteral("Cannot create the file \u201csticky/link.bmp\u201d: Permission denied"), unchanged},
        {"attributes set through another user's link in a sticky folder", AsBoth,
         [](Fixture& f) { plantLink(f, "link", "victim.txt"); },
         [] { return attributes::set(QStringLiteral("sticky/link"), attributes::kHidden) ? QStringLiteral("set") : QStringLiteral("not set"); },
         QStringLiteral("not set"), unchanged},
        {"copy into a folder through another user's link in a sticky folder", AsBoth,
         [](Fixture& f) {
             plantFolderLink(f, "f", "mine");
             f.file("a.txt", kSource);
         },
         [] { return copied("a.txt", "sticky/d-link/f"); },
         QStringLiteral("Cannot create file \"$PWD/victim/f\". Permission denied"), unchanged},
        {"move out of a folder through another user's link in a sticky folder", AsBoth,
         [](Fixture& f) { plantFolderLink(f, "f", "mine"); },
         [] { return moved("sticky/d-link/f", "moved.txt"); }, QStringLiteral("not moved"), unchanged},
        {"copy onto one's own link in a sticky folder", AsBoth,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             f.file("victim.txt", "old");
             f.folder("sticky", 01777, 0);
             f.link("sticky/link", "../victim.txt");
         },
         [] { return copied("a.txt", "sticky/link"); }, QStringLiteral("copied"),
         [](Tree& t, const Fixture&) { replaced(t, "victim.txt", kSourceShown); }},

        // Replacing.
        {"copy onto a file in a folder that may not be written", AsBoth,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             f.folder("closed");
             f.file("closed/kept.txt", "old");
             f.chmod("closed", 0555);
             if (f.root())
                 f.immutable("closed");
         },
         [] { return copied("a.txt", "closed/kept.txt"); },
         QStringLiteral("Cannot create file \"$PWD/closed/kept.txt\". ") + folderRefused.arg(QStringLiteral("$PWD/closed"), QStringLiteral("$DENIED")),
         unchanged},
        {"picture saved onto a full disk in a folder that may not be written", AsBoth,
         [](Fixture& f) {
             f.tmpfs("disk", "128k");
             if (!f.missing().isEmpty())
                 return;
             f.folder("disk/closed");
             f.file("disk/closed/old.bmp", bitmap(4, 4, 0x40));
             f.chmod("disk/closed", 0555);
             if (f.root())
                 f.immutable("disk/closed");
             f.fill("disk");
         },
         [] { return saved("disk/closed/old.bmp"); },
         QStringLiteral("Cannot create the file \u201cdisk/closed/old.bmp\u201d: ")
             + folderRefused.arg(QStringLiteral("$PWD/disk/closed"), QStringLiteral("$DENIED")),
         unchanged},
        {"copy of a private file to a new name", AsBoth,
         [](Fixture& f) { f.file("private.txt", kSource, 0600); },
         [] { return copied("private.txt", "copy.txt"); }, QStringLiteral("copied"),
         [](Tree& t, const Fixture& f) { t["copy.txt"] = newFile(f, kSourceShown, 0600); }},
        {"copy onto a file keeps its owner, mode and attributes", AsBoth,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             f.file("old.txt", "older and longer", 0640, f.root() ? std::optional<uid_t>(kUser) : std::nullopt);
             f.xattr("old.txt", "user.DOSATTRIB", kDosAttrib);
             f.xattr("old.txt", "user.note", "kept");
             f.xattr("old.txt", "system.posix_acl_access", accessAcl(kOther));
             if (f.root())
                 f.xattr("old.txt", "trusted.note", "kept too");
         },
         [] { return copied("a.txt", "old.txt"); }, QStringLiteral("copied"),
         [](Tree& t, const Fixture&) { replaced(t, "old.txt", kSourceShown); }},
        {"create onto a file keeps its owner, mode and attributes", AsBoth,
         [](Fixture& f) {
             f.file("old.txt", "older and longer", 0640, f.root() ? std::optional<uid_t>(kUser) : std::nullopt);
             f.xattr("old.txt", "user.DOSATTRIB", kDosAttrib);
         },
         [] { return created("old.txt"); }, QStringLiteral("created"),
         [](Tree& t, const Fixture&) { replaced(t, "old.txt", kCreatedShown); }},
        {"copy onto another user's file that the user may write", AsUserOnly,
         [](Fixture& f) {
             f.requireRoot("a file of another user");
             f.file("a.txt", kSource);
             f.folder("shared", 0777, 0);
             f.file("shared/theirs.txt", "theirs", 0666, kOther);
         },
         [] { return copied("a.txt", "shared/theirs.txt"); },
         QStringLiteral("Cannot create file \"$PWD/shared/theirs.txt\". ") + texts::ownerNotKept(), unchanged},
        {"copy by root onto another user's file", AsRootOnly,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             f.file("theirs.txt", "theirs", 0664, kOther);
         },
         [] { return copied("a.txt", "theirs.txt"); }, QStringLiteral("copied"),
         [](Tree& t, const Fixture&) { replaced(t, "theirs.txt", kSourceShown); }},
        {"copy onto a file with another name", AsBoth,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             f.file("old.txt", "old");
             f.hardLink("old.txt", "other-name.txt");
         },
         [] { return copied("a.txt", "old.txt"); },
         QStringLiteral("Cannot create file \"$PWD/old.txt\". ") + texts::otherNames(), unchanged},
        {"create onto a file with another name", AsBoth,
         [](Fixture& f) {
             f.file("old.txt", "old");
             f.hardLink("old.txt", "other-name.txt");
         },
         [] { return created("old.txt"); }, QStringLiteral("Cannot create file \"$PWD/old.txt\". ") + texts::otherNames(),
         unchanged},
        {"picture saved onto a file with another name", AsBoth,
         [](Fixture& f) {
             f.file("old.bmp", bitmap(4, 4, 0x40));
             f.hardLink("old.bmp", "other-name.bmp");
         },
         [] { return saved("old.bmp"); }, QStringLiteral("Cannot create the file \u201cold.bmp\u201d: ") + texts::otherNames(),
         unchanged},
        {"picture saved onto a file keeps its owner, mode and attributes", AsBoth,
         [](Fixture& f) {
             f.file("old.bmp", bitmap(4, 4, 0x40), 0640, f.root() ? std::optional<uid_t>(kUser) : std::nullopt);
             f.xattr("old.bmp", "user.DOSATTRIB", kDosAttrib);
         },
         [] { return saved("old.bmp"); }, QStringLiteral("saved"),
         [](Tree& t, const Fixture&) { replaced(t, "old.bmp", shownBytes(kSavedPicture)); }},
        {"a private file replaced: its temporary file is never open to others", AsBoth,
         [](Fixture& f) {
             QByteArray big(32 << 20, '\0');
             QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
             f.file("big.bin", big, 0644);
             f.file("private.txt", "secret", 0600);
         },
         [] { return copied("big.bin", "private.txt"); }, QStringLiteral("copied"),
         [](Tree& t, const Fixture&) {
             t["private.txt"].bytes = t["big.bin"].bytes;
             t["private.txt"].mtime = QStringLiteral("*");
         },
         0600},

        // Error texts name the path the system refused.
        {"copy to a name with a slash whose folder does not exist", AsBoth,
         [](Fixture& f) { f.file("a.txt", kSource); },
         [] { return copied("a.txt", "g/"); },
         QStringLiteral("Cannot create file \"$PWD/g/\". No such file or directory"), unchanged},
        {"copy through a linked folder into a missing one", AsBoth,
         [](Fixture& f) {
             f.file("a.txt", kSource);
             f.folder("deep");
             f.folder("deep/inner");
             f.link("up", "deep/inner");
         },
         [] { return copied("a.txt", "up/../nowhere/b.txt"); },
         QStringLiteral("Cannot create file \"$PWD/deep/nowhere/b.txt\". No such file or directory"), unchanged},

        // Sparse files.
        {"copy of a sparse file", AsBoth,
         [](Fixture& f) { f.sparse("sparse.bin", 64 << 20); },
         [] { return copied("sparse.bin", "copy.bin"); }, QStringLiteral("copied"),
         [](Tree& t, const Fixture&) {
             t["copy.bin"] = t["sparse.bin"];
             t["copy.bin"].mode = 0644;
             t["copy.bin"].mtime = QStringLiteral("*");
         }},
        {"move of a sparse file to another file system", AsBoth,
         [](Fixture& f) {
             f.tmpfs("other", "8m");
             f.sparse("sparse.bin", 64 << 20);
         },
         [] { return moved("sparse.bin", "other/sparse.bin"); }, QStringLiteral("moved"),
         [](Tree& t, const Fixture&) { moveEntry(t, "sparse.bin", "other/sparse.bin"); }},

        // Moves to another file system.
        {"move to another file system keeps owner, mode, times and attributes", AsBoth,
         [](Fixture& f) {
             f.tmpfs("other", "1m");
             f.file("moved.txt", "moved", 0640, f.root() ? std::optional<uid_t>(kUser) : std::nullopt);
             f.xattr("moved.txt", "user.DOSATTRIB", kDosAttrib);
             f.xattr("moved.txt", "user.note", "kept");
             // The tmpfs must hold user attributes (Linux 6.6 and later) for this to be asked of it.
             f.file("other/probe", "");
             f.xattr("other/probe", "user.probe", "1");
             ::unlink(f.path("other/probe").constData());
             if (f.root())
                 f.xattr("moved.txt", "trusted.note", "kept too");
             f.times("moved.txt", 1000000000);
         },
         [] { return moved("moved.txt", "other/moved.txt"); }, QStringLiteral("moved"),
         [](Tree& t, const Fixture&) { moveEntry(t, "moved.txt", "other/moved.txt"); }},
        {"move to a file system without extended attributes leaves them behind, as mv does", AsBoth,
         [](Fixture& f) {
             f.tmpfs("other", "1m", "ramfs");
             f.file("moved.txt", "moved", 0640);
             f.xattr("moved.txt", "user.DOSATTRIB", kDosAttrib);
             f.times("moved.txt", 1000000000);
         },
         [] { return moved("moved.txt", "other/moved.txt"); }, QStringLiteral("moved"),
         [](Tree& t, const Fixture&) {
             moveEntry(t, "moved.txt", "other/moved.txt");
             t["other/moved.txt"].xattrs.clear();
         }},
        {"move to another file system of a file with another name", AsBoth,
         [](Fixture& f) {
             f.tmpfs("other", "1m");
             f.file("moved.txt", "moved");
             f.hardLink("moved.txt", "other-name.txt");
         },
         [] { return moved("moved.txt", "other/moved.txt"); }, QStringLiteral("not moved"), unchanged},

        // Read-only.
        {"read-only set and taken off a shared file", AsBoth,
         [](Fixture& f) { f.file("shared.txt", "shared", 0666); },
         [] {
             const bool set = attributes::set(QStringLiteral("shared.txt"), attributes::kReadOnly);
             const bool cleared = attributes::set(QStringLiteral("shared.txt"), 0);
             return QStringLiteral("%1 %2").arg(set).arg(cleared);
         },
         QStringLiteral("1 1"), [](Tree& t, const Fixture&) { t["shared.txt"].xattrs["user.DOSATTRIB"] = "*"; }},
        {"read-only on a folder", AsBoth,
         [](Fixture& f) {
             f.folder("box");
             f.file("box/inside.txt", "inside");
         },
         [] {
             const bool set = attributes::set(QStringLiteral("box"), attributes::kReadOnly);
             return QStringLiteral("%1 %2").arg(set).arg(attributes::get(QStringLiteral("box")).word, 0, 16);
         },
         QStringLiteral("1 11"), [](Tree& t, const Fixture&) { t["box"].xattrs["user.DOSATTRIB"] = "*"; }},

        // Nothing the viewer or the picture dialog opens holds them.
        {"viewer on a named pipe", AsBoth, [](Fixture& f) { f.pipe("pipe.txt"); },
         [] { return viewed(QStringLiteral("pipe.txt")); },
         QStringLiteral("Cannot open file \"$PWD/pipe.txt\". ") + texts::notRegular(), unchanged},
        {"viewer on a file a writer holds locked", AsBoth,
         [](Fixture& f) {
             f.file("locked.txt", "a writer holds this");
             f.lockedByAWriter("locked.txt");
         },
         [] { return viewed(QStringLiteral("locked.txt")); },
         QStringLiteral("Cannot open file \"$PWD/locked.txt\". ") + texts::locked(), unchanged},
        {"viewer on an endless device", AsBoth, [](Fixture&) {}, [] { return viewed(QStringLiteral("/dev/zero")); },
         QStringLiteral("Cannot open file \"/dev/zero\". ") + texts::notRegular(), unchanged},
        {"viewer on a text of more than 2^31 characters", AsBoth,
         [](Fixture& f) { f.sparse("huge.txt", (off_t(1) << 31) + 1); },
         [] { return viewed(QStringLiteral("huge.txt")); },
         QStringLiteral("Cannot open file \"$PWD/huge.txt\". ")
             + texts::tooLarge().arg(QStringLiteral("2147483649"), QStringLiteral("268435456")),
         unchanged},
        {"picture opened from a named pipe", AsBoth, [](Fixture& f) { f.pipe("pipe.bmp"); },
         [] { return openedPicture("pipe.bmp"); },
         QStringLiteral("Cannot open \u201cpipe.bmp\u201d: ") + texts::notRegular(), unchanged},
        {"picture opened from a file a writer holds locked", AsBoth,
         [](Fixture& f) {
             f.file("locked.bmp", bitmap(4, 4, 0x40));
             f.lockedByAWriter("locked.bmp");
         },
         [] { return openedPicture("locked.bmp"); }, QStringLiteral("opened 4 x 4"), unchanged},

        // Sources are found by the rule for planted links, as destinations are.
        {"copy from another user's link in a sticky folder", AsBoth,
         [](Fixture& f) {
             plantLink(f, "notes.txt", "secret.txt");
             f.chmod("secret.txt", 0600);
             f.file("sticky/backup.txt", "theirs", 0666, kOther);
         },
         [] { return copied("sticky/notes.txt", "sticky/backup.txt"); },
         QStringLiteral("Cannot open file \"$PWD/sticky/notes.txt\". Permission denied"), unchanged},

        // Attributes belong to files and folders alone.
        {"attributes window on a named pipe", AsBoth,
         [](Fixture& f) {
             f.pipe("pipe.txt");
             f.chmod("pipe.txt", 0666);
         },
         [] {
             const bool set = attributes::set(QStringLiteral("pipe.txt"), attributes::kReadOnly);
             const bool cleared = attributes::set(QStringLiteral("pipe.txt"), attributes::kHidden | attributes::kSystem);
             return QStringLiteral("%1 %2").arg(set).arg(cleared);
         },
         QStringLiteral("0 0"), unchanged},
        {"attributes window on a device node", AsBoth, [](Fixture& f) { f.device("null"); },
         [] {
             const bool set = attributes::set(QStringLiteral("null"), attributes::kReadOnly);
             const bool cleared = attributes::set(QStringLiteral("null"), 0);
             return QStringLiteral("%1 %2").arg(set).arg(cleared);
         },
         QStringLiteral("0 0"), unchanged},

        // A move to another file system whose source is replaced while it is copied.
        [] {
            Case c{"move to another file system while another file takes the source's name", AsBoth,
                   [](Fixture& f) {
                       f.tmpfs("other", "64m");
                       QByteArray big(8 << 20, '\0');
                       QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
                       f.file("a", big);
                       f.times("a", 1000000000);
                       f.file("b.new", "22 bytes of new text.\n");
                   },
                   [] { return errorOf([] { moved("a", "other/a"); }); },
                   texts::changedWhileMoved().arg(QStringLiteral("$PWD/a"), QStringLiteral("$PWD/other/a")),
                   [](Tree& t, const Fixture&) {
                       t["other/a"] = t["a"];
                       t["a"] = t.take("b.new");
                   }};
            c.heldRead = "a";
            c.meanwhile = [](const QByteArray& folder) { ::rename(folder + "/b.new", folder + "/a"); };
            return c;
        }(),

        // Races: another user swaps a name between a file or folder of theirs
        // and a link to the victim while the operation runs again and again.
        race("read-only set and taken off while the file is swapped for a link", AsBoth,
             [](Fixture& f) {
                 f.requireRoot("planting another user's link");
                 f.folder("victim");
                 f.file("victim/prog", "a program", 0755);
                 f.folder("sticky", 01777, 0);
                 f.file("sticky/f", "theirs", 06555, kOther);
                 f.xattr("sticky/f", "user.tutor.write-bits", "222");
                 f.link("sticky/f-link", "../victim/prog", kOther);
             },
             [] {
                 bool readOnly = false;
                 return raced([&] {
                     readOnly = !readOnly;
                     attributes::set(QStringLiteral("sticky/f"), readOnly ? attributes::kReadOnly : 0);
                 });
             },
             "f"),
        race("attributes set while the folder is swapped for a link", AsBoth,
             [](Fixture& f) { plantFolderLink(f, "f", "mine"); },
             [] {
                 bool readOnly = false;
                 return raced([&] {
                     readOnly = !readOnly;
                     attributes::set(QStringLiteral("sticky/d/f"), readOnly ? attributes::kReadOnly | attributes::kHidden : 0);
                 });
             },
             "d"),
        race("copy onto a file while its folder is swapped for a link", AsBoth,
             [](Fixture& f) {
                 plantFolderLink(f, "f", "mine");
                 f.file("a.txt", kSource);
             },
             [] { return raced([] { fileops::copy(QStringLiteral("a.txt"), QStringLiteral("sticky/d/f")); }); }, "d"),
        race("copy from a file while it is swapped for a link to a secret", AsRootOnly,
             [](Fixture& f) {
                 f.folder("victim");
                 f.file("victim/secret", "the victim's secret", 0600);
                 f.folder("sticky", 01777, 0);
                 f.file("sticky/f", "their notes", 0644, kOther);
                 f.link("sticky/f-link", "../victim/secret", kOther);
                 f.file("sticky/backup.txt", "theirs", 0644, kOther);
             },
             [] {
                 return raced([] { fileops::copy(QStringLiteral("sticky/f"), QStringLiteral("sticky/backup.txt")); },
                              [] {
                                  return testsupport::readFile(QStringLiteral("sticky/backup.txt")).contains("secret")
                                             ? QStringLiteral("their backup holds the secret")
                                             : QString();
                              });
             },
             "f"),
        race("create onto a file while its folder is swapped for a link", AsBoth,
             [](Fixture& f) { plantFolderLink(f, "f", "mine"); },
             [] { return raced([] { fileops::create(QStringLiteral("sticky/d/f")); }); }, "d"),
        race("picture saved while its folder is swapped for a link", AsBoth,
             [](Fixture& f) { plantFolderLink(f, "f.bmp", bitmap(4, 4, 0x40)); },
             [] { return raced([] { gPicture->saveToFile(QStringLiteral("sticky/d/f.bmp")); }); }, "d"),
        race("move out of a folder and back while the folder is swapped for a link", AsBoth,
             [](Fixture& f) { plantFolderLink(f, "f", "mine"); },
             [] {
                 return raced([] {
                     fileops::move(QStringLiteral("sticky/d/f"), QStringLiteral("moved.txt"));
                     fileops::move(QStringLiteral("moved.txt"), QStringLiteral("sticky/d/f"));
                 });
             },
             "d"),
    };
}

// --- Running a case ---------------------------------------------------------------

struct Outcome {
    QString said;
    bool hung = false;
    QList<QPair<QByteArray, mode_t>> newFiles; // made while it ran, with their permissions
};

// Runs the operation in a child process as uid:gid in `folder`, watching the
// folder for new files; stops the child when it does not answer in time.
// `held`, when given, is a fanotify group whose permission events hold a
// read until `meanwhile` has run.
Outcome runAs(uid_t uid, gid_t gid, const QByteArray& folder, const std::function<QString()>& operation, int held = -1,
              const std::function<void()>& meanwhile = {})
{
    Outcome outcome;
    bool meanwhileDone = false;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return {QStringLiteral("no pipe"), false, {}};
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, folder.constData(), IN_CREATE);
    const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        bool dropped = true;
        if (uid != ::geteuid())
            dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
#if !defined(__SANITIZE_ADDRESS__)
        // A reader that takes all memory stops at 2 GiB rather than the machine's.
        const struct rlimit memory = {rlim_t(2) << 30, rlim_t(2) << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ::umask(022);
        QByteArray said;
        if (!dropped || ::chdir(folder.constData()) != 0) {
            said = QByteArray("could not become the user: ") + std::strerror(errno);
        } else {
            try {
                said = operation().toUtf8();
            } catch (const std::exception& e) {
                said = QByteArray("exception: ") + e.what();
            }
        }
        ::write(out[1], said.constData(), std::size_t(said.size()));
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        struct pollfd fds[3] = {{out[0], POLLIN, 0}, {watch, POLLIN, 0}, {held, POLLIN, 0}};
        const int left = int(kChildSeconds * 1000 - clock.elapsed());
        if (left <= 0) {
            outcome.hung = true;
            break;
        }
        if (::poll(fds, held >= 0 ? 3 : 2, left) < 0 && errno != EINTR)
            break;
        if (held >= 0 && (fds[2].revents & POLLIN)) {
            alignas(fanotify_event_metadata) char events[4096];
            ssize_t n = ::read(held, events, sizeof events);
            for (auto* event = reinterpret_cast<fanotify_event_metadata*>(events); FAN_EVENT_OK(event, n);
                 event = FAN_EVENT_NEXT(event, n)) {
                if (meanwhile && !meanwhileDone) {
                    meanwhile();
                    meanwhileDone = true;
                }
                const fanotify_response allow = {event->fd, FAN_ALLOW};
                ::write(held, &allow, sizeof allow);
                ::close(event->fd);
            }
        }
        if (fds[1].revents & POLLIN) {
            alignas(inotify_event) char events[4096];
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                struct stat st {};
                if (event->len && ::fstatat(folderFd, event->name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                    outcome.newFiles.append({QByteArray(event->name), st.st_mode & 07777});
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            said.append(buffer, n);
        }
    }
    if (outcome.hung)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    ::close(watch);
    ::close(folderFd);
    outcome.said = outcome.hung ? QStringLiteral("(hung: stopped after %1 s)").arg(kChildSeconds) : QString::fromUtf8(said);
    return outcome;
}

} // namespace

class FileSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void safety_data();
    void safety();

private:
    // Lives as long as the test object and holds the source picture and one folder for each row.
    QTemporaryDir dir_;
};

void FileSafetyTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Every case's user must be able to reach its folder.
    QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0755) == 0);
    // Lies beside the case folders and not in one, so it does not turn up in a tree.
    const QString source = dir_.filePath(QStringLiteral("source.bmp"));
    testsupport::writeFile(source, kSavedPicture);
    gPicture = platform::Picture::fromFile(source);
}

void FileSafetyTest::safety_data()
{
    // The row carries an index because the case itself is made of functions. safety() builds the
    // list again and takes the same place in it, so cases() has to return the same order each
    // time.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("asRoot");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i) {
        // A case marked AsBoth passes both conditions and gives two rows, one as root and one as a
        // user.
        if (all[i].runs != AsUserOnly)
            QTest::addRow("%s, as root", all[i].name) << i << true;
        if (all[i].runs != AsRootOnly)
            QTest::addRow("%s, as a user", all[i].name) << i << false;
    }
}

void FileSafetyTest::safety()
{
    QFETCH(int, index);
    QFETCH(bool, asRoot);
    const Case c = cases()[index];
    if (asRoot && !runningAsRoot())
        QSKIP("run the tests as root to cover the case as root");
    // As root the user's cases run as nobody; otherwise as the user running them.
    const uid_t uid = asRoot ? 0 : (runningAsRoot() ? kUser : ::geteuid());
    const gid_t gid = asRoot ? 0 : (runningAsRoot() ? kUserGroup : ::getegid());

    const QByteArray folder = QFile::encodeName(dir_.path()) + "/case-" + QByteArray::number(index) + (asRoot ? "-root" : "-user");
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    const auto removed = qScopeGuard([&] { testsupport::removeTree(QFile::decodeName(folder)); });
    if (runningAsRoot())
        QVERIFY(::chown(folder.constData(), uid, gid) == 0);
    Tree expected;
    {
        Fixture fixture(folder, uid, gid);
        c.build(fixture);
        if (QTest::currentTestFailed())
            return;
        if (!fixture.missing().isEmpty())
            QSKIP(qPrintable(fixture.missing()));
        const Tree before = snapshot(folder);
        expected = before;
        c.expect(expected, fixture);

        pid_t swapper = -1;
        if (!c.swapFolder.isEmpty()) {
            if (kernelProtectsLinks())
                qInfo("the kernel protects links in sticky folders here: this race checks it, not our rule alone");
            swapper = startSwapping(fixture.path(c.swapFolder), c.swapA, c.swapB);
        }
        int held = -1;
        if (!c.heldRead.isEmpty()) {
            held = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
            QVERIFY2(held >= 0 && ::fanotify_mark(held, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD,
                                                  fixture.path(c.heldRead).constData())
                                      == 0,
                     std::strerror(errno));
        }
        const Outcome outcome = runAs(uid, gid, folder, c.operation, held, [&] { c.meanwhile(folder); });
        if (held >= 0)
            ::close(held);
        if (swapper > 0) {
            ::kill(swapper, SIGKILL);
            ::waitpid(swapper, nullptr, 0);
        }
        Tree after = snapshot(folder);
        for (const QByteArray& open : c.leftOpen) {
            for (Tree* tree : {&after, &expected})
                for (auto it = tree->begin(); it != tree->end();)
                    it = it.key() == open || it.key().startsWith(open + '/') ? tree->erase(it) : std::next(it);
        }

        QString said = c.said;
        said.replace(QLatin1String("$PWD"), QFile::decodeName(folder));
        said.replace(QLatin1String("$DENIED"), QString::fromLocal8Bit(std::strerror(asRoot ? EPERM : EACCES)));
        QCOMPARE(lines(after), lines(expected, &after));
        QCOMPARE(outcome.said, said);
        for (const auto& [name, mode] : outcome.newFiles)
            QVERIFY2((mode & ~c.newFilesAtMost) == 0,
                     qPrintable(QStringLiteral("%1 was made with mode %2").arg(printable(name)).arg(mode, 0, 8)));
    }
}

QTEST_GUILESS_MAIN(FileSafetyTest)
#include "tst_filesafety.moc"
