#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <ftw.h>
#include <stdio.h>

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

} // namespace testsupport
