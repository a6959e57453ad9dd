#pragma once
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Writes a fixture file whole, replacing any earlier one; a fixture that
// cannot be written fails the test.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file's bytes, or none when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder whose name is not UTF-8 ("d\xFF" as the lists show it) and the
// folder whose name is the UTF-8 of U+FFFD, which Qt's text takes it for.
inline const QByteArray kByteFolder = "d\xff";
inline const QByteArray kLookAlikeFolder = "d\xef\xbf\xbd";

// Makes the two side by side in a folder.
inline void makeLookAlikeFolders(const QByteArray& parent)
{
    for (const QByteArray& name : {kByteFolder, kLookAlikeFolder})
        QVERIFY2(::mkdir((parent + '/' + name).constData(), 0755) == 0, name.constData());
}

// A fixture file at a path given by its bytes, which Qt's text may not name.
inline void writeNativeFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// A file's bytes at a path given by its bytes; none when it cannot be read.
inline QByteArray readNativeFile(const QByteArray& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// The names in a folder as the system holds them, sorted by their bytes.
inline QList<QByteArray> nativeNames(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.append(QByteArray(e->d_name));
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a folder and everything in it by the system's own names, which
// QTemporaryDir, going through Qt's text names, cannot do for a name that is
// not UTF-8. Read-only folders inside are opened up first.
inline void removeTree(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    ::nftw(native.constData(), [](const char* path, const struct stat*, int type, struct FTW*) {
        if (type == FTW_D || type == FTW_DNR)
            ::chmod(path, 0700);
        return 0;
    }, 64, FTW_PHYS);
    ::nftw(native.constData(), [](const char* path, const struct stat*, int, struct FTW*) {
        ::remove(path);
        return 0;
    }, 64, FTW_DEPTH | FTW_PHYS);
}

// A tmpfs mounted on a folder (made if missing) for one test and unmounted
// at the end of it, however the test ends. Mounting needs root.
class TmpfsMount {
public:
    // `type` "ramfs" mounts a memory file system without extended attributes
    // (it has no size limit either).
    TmpfsMount(const QByteArray& folder, const char* size, const char* type = "tmpfs") : folder_(folder)
    {
        QDir().mkpath(QFile::decodeName(folder));
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount(type, folder.constData(), type, MS_NOSUID | MS_NODEV, options.constData()) == 0;
        if (!mounted_)
            error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TmpfsMount()
    {
        if (mounted_ && ::umount(folder_.constData()) != 0)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool mounted() const { return mounted_; }
    QString error() const { return error_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
    QString error_;
};

// Fills the file system of a folder to the last byte.
inline void fillFileSystem(const QString& folder)
{
    QFile f(folder + QStringLiteral("/filler"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (f.write(block) == block.size() && f.flush()) {
    }
    while (f.write("f", 1) == 1 && f.flush()) {
    }
}

} // namespace testsupport
