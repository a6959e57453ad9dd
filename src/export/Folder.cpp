/*
 * Writes a map of files into a new or empty folder so that it ends up with all of them or none.
 * The files go first into a hidden temporary folder on the same file system, and only renames then
 * bring them into place. Every step works relative to open folder descriptors, so a path renamed
 * meanwhile does not redirect the writing. The helpers that write and rename return an errno
 * value, and writeFolder turns it into a platform::Error; a scope guard removes the temporary
 * folder on the way out.
 */
#include "export/Folder.h"

#include "platform/core/Error.h"
#include "platform/core/Fd.h"
#include "platform/core/FileTexts.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace exporter {

namespace {

// Gives tr() a context in code that has no QObject class; Project.cpp uses the same context name.
struct ExportTexts {
    Q_DECLARE_TR_FUNCTIONS(ExportTexts)
};

[[noreturn]] void refuse(const QByteArray& folder, const QString& reason)
{
    throw platform::Error(
        ExportTexts::tr("The project cannot be written into \"%1\": %2").arg(platform::shownName(folder), reason));
}

[[noreturn]] void fail(const QByteArray& folder, int error)
{
    refuse(folder, platform::systemText(error));
}

[[noreturn]] void refuseFull(const QByteArray& folder)
{
    refuse(folder, ExportTexts::tr("the folder is not empty; a project is written only into a new folder or an "
                                   "empty one"));
}

// Whether a folder holds no entry; reads at most one.
bool isEmpty(int folder)
{
    // Works on a duplicate because closedir closes the descriptor it was given, while the caller
    // goes on using its own. Duplicates share one read position, hence the rewind. A folder that
    // cannot be listed counts as not empty, so it is refused.
    DIR* dir = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!dir)
        return false;
    ::rewinddir(dir);
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

// Removes a folder of ours with everything in it; links are removed, never followed.
void removeTree(int parent, const QByteArray& name)
{
    // Failures are passed over throughout: this runs as clean-up, where the error already being
    // reported matters more.
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR* dir = ::fdopendir(fd)) {
            // The names are collected before anything is removed, since removing entries while
            // readdir walks the folder can change what it returns.
            std::set<QByteArray> entries;
            while (const dirent* entry = ::readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    entries.insert(entry->d_name);
            for (const QByteArray& entry : entries) {
                // Looks at the entry itself: a link to a folder is unlinked like a file, and the
                // folder it points to is not entered.
                struct stat st {};
                if (::fstatat(fd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
                    removeTree(fd, entry);
                else
                    ::unlinkat(fd, entry.constData(), 0);
            }
            ::closedir(dir);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
}

// Writes one file under a folder of ours, making the folders of its path;
// returns 0 or the error.
int writeFile(int root, const QString& path, const QByteArray& bytes)
{
    // For "platform/core/Window.h" the loop makes and enters "platform" and then "core"; the last
    // part, "Window.h", is the file.
    const QList<QByteArray> parts = QFile::encodeName(path).split('/');
    platform::Fd folder(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        // A folder that already exists is expected, as an earlier file of the map may have needed
        // it too.
        if (::mkdirat(folder.get(), parts[i].constData(), 0777) != 0 && errno != EEXIST)
            return errno;
        platform::Fd next(
            ::openat(folder.get(), parts[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next)
            return errno;
        folder = std::move(next);
    }
    // O_EXCL makes a file already at this name an error instead of overwriting it.
    platform::Fd file(
        ::openat(folder.get(), parts.last().constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file)
        return errno;
    if (const int error = platform::writeAll(file.get(), bytes.constData(), std::size_t(bytes.size())))
        return error;
    // The close is checked because some file systems report a failed write only then.
    return file.close() == 0 ? 0 : errno;
}

// Renames without ever replacing what is at the new name; 0 or the error.
int renameNew(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These three errors mean that the kernel or the file system lacks the no-replace flag. Any
    // other, EEXIST above all, is the real answer and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system that cannot promise not to replace: the name is looked at first.
    struct stat st {};
    if (::fstatat(toFolder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    // Only ENOENT shows that the name is free; with any other error the rename is not tried.
    if (errno != ENOENT)
        return errno;
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

// The folder at a name, open, when it is an empty folder; no Fd when nothing
// is there. Anything else is refused.
platform::Fd openEmpty(int parent, const QByteArray& name, const QByteArray& given)
{
    // Has three outcomes: an open descriptor of an empty folder, an empty Fd when the name is
    // free, or a thrown error. The caller takes the empty Fd to mean "make a new folder".
    struct stat st {};
    if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return platform::Fd();
        fail(given, errno);
    }
    if (S_ISLNK(st.st_mode)) {
        struct stat folder {};
        if (::fstat(parent, &folder) == 0 && platform::protectedLink(folder, st))
            fail(given, EACCES);
    }
    // Links are followed here, unlike in the helpers above, so a link to an empty folder is
    // accepted and the files go into the folder it points to.
    platform::Fd fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOTDIR)
            refuse(given, ExportTexts::tr("the name is not a folder"));
        // The name was found a moment ago, so ENOENT for a link means that its target is missing.
        if (errno == ENOENT && S_ISLNK(st.st_mode))
            refuse(given, platform::texts::danglingLink());
        fail(given, errno);
    }
    if (!isEmpty(fd.get()))
        refuseFull(given);
    return fd;
}

// A new hidden folder of ours in a folder; its name.
QByteArray makeTemporary(int parent, const QByteArray& stem, const QByteArray& given)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // With the stem "demo" and the random number 35 the name is ".demo.export-z", as 35 is "z"
        // in base 36.
        const QByteArray name
            = '.' + stem + ".export-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (::mkdirat(parent, name.constData(), 0777) == 0)
            return name;
        // Only a name already taken is worth another try; any other error would come back each
        // time.
        if (errno != EEXIST)
            fail(given, errno);
    }
    fail(given, EEXIST);
}

} // namespace

void writeFolder(const QByteArray& given, const std::map<QString, QByteArray>& files)
{
    QByteArray path = given;
    // "/srv/demo//" becomes "/srv/demo"; the size check keeps a lone "/" whole.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (path.isEmpty())
        fail(given, ENOENT);
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole path as the name.
    QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    // "." and ".." name a folder by where it is; it is written into by its own name.
    if (name == "." || name == ".." || name.isEmpty()) {
        // For "." inside "/srv/demo" this gives "/srv/demo", hence the name "demo". A path of "/"
        // arrives here with an empty name and is refused below, as it has no name of its own.
        char* real = ::realpath(path.constData(), nullptr);
        if (!real)
            fail(given, errno);
        path = real;
        std::free(real);
        if (path == "/")
            refuseFull(given);
        name = path.mid(path.lastIndexOf('/') + 1);
    }
    platform::Fd parent(::open(platform::folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        fail(given, errno);

    platform::Fd target = openEmpty(parent.get(), name, given);
    // The hidden folder the files are written into first: inside an empty
    // folder, beside a new one.
    const int home = target ? target.get() : parent.get();
    const QByteArray temporary = makeTemporary(home, name, given);
    bool renamed = false;
    // Runs on each way out, thrown errors included. After a move into an empty folder it removes
    // the temporary folder, emptied by then; after a rename there is nothing left to remove. The
    // parent and target descriptors are declared earlier, so they are still open when it runs.
    const auto cleanUp = qScopeGuard([&] {
        if (!renamed)
            removeTree(home, temporary);
    });
    platform::Fd written(::openat(home, temporary.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!written)
        fail(given, errno);
    for (const auto& [file, bytes] : files)
        if (const int error = writeFile(written.get(), file, bytes))
            fail(given, error);

    if (!target) {
        // One rename inside the same parent makes the complete folder appear under its final name
        // at once.
        const int error = renameNew(parent.get(), temporary, parent.get(), name);
        if (error == 0) {
            renamed = true;
            return;
        }
        if (error != EEXIST && error != ENOTEMPTY)
            fail(given, error);
        // A folder of that name came meanwhile: written into if it is empty.
        target = openEmpty(parent.get(), name, given);
        // The name was taken at the rename and is free again now; the first error is reported
        // instead of trying once more.
        if (!target)
            fail(given, error);
    }
    // Only top-level names are moved: "platform/core/Fd.h" and "platform/core/Names.h" both give
    // "platform", which the set holds once and which carries its whole tree.
    std::set<QByteArray> entries;
    for (const auto& [file, bytes] : files)
        entries.insert(QFile::encodeName(file.section(QLatin1Char('/'), 0, 0)));
    QList<QByteArray> moved;
    for (const QByteArray& entry : entries) {
        // When an entry cannot be moved, those already moved go back into the temporary folder,
        // where the guard removes them, and the target is empty of our files again.
        if (const int error = renameNew(written.get(), entry, target.get(), entry)) {
            for (const QByteArray& back : moved)
                ::renameat(target.get(), back.constData(), written.get(), back.constData());
            if (error == EEXIST || error == ENOTEMPTY)
                refuseFull(given);
            fail(given, error);
        }
        moved << entry;
    }
}

} // namespace exporter
