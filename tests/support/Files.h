#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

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

} // namespace testsupport
