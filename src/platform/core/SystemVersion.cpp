#include "platform/core/SystemVersion.h"

#include <QFile>
#include <QList>
#include <QSysInfo>

namespace platform {

namespace {

// The leading decimal digits of `text` from `pos` on; `pos` moves past them.
unsigned leadingNumber(const QString& text, qsizetype& pos)
{
    unsigned value = 0;
    bool any = false;
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128) {
        const unsigned digit = unsigned(text.at(pos).unicode() - '0');
        if (value > (0xFFFFFFFFu - digit) / 10)
            return 0; // does not fit: treated as unreadable
        value = value * 10 + digit;
        any = true;
        ++pos;
    }
    return any ? value : 0;
}

// The value of an os-release line: quotes removed, backslash escapes resolved.
QString unquote(const QByteArray& raw)
{
    QByteArray v = raw.trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        const bool single = v.front() == '\'';
        v = v.mid(1, v.size() - 2);
        if (!single) {
            QByteArray out;
            for (qsizetype i = 0; i < v.size(); ++i) {
                if (v[i] == '\\' && i + 1 < v.size())
                    ++i;
                out += v[i];
            }
            v = out;
        }
    }
    return QString::fromUtf8(v);
}

QString prettyName(const QByteArray& osRelease)
{
    const QList<QByteArray> lines = osRelease.split('\n');
    for (const QByteArray& line : lines) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("PRETTY_NAME="))
            return unquote(l.mid(int(sizeof "PRETTY_NAME=") - 1));
    }
    return {};
}

} // namespace

QByteArray readOsRelease(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.read(64 * 1024);
    }
    return {};
}

SystemVersion parseSystemVersion(const QString& kernelRelease, const QByteArray& osRelease)
{
    SystemVersion v;
    qsizetype pos = 0;
    v.major = leadingNumber(kernelRelease, pos);
    if (pos < kernelRelease.size() && kernelRelease.at(pos) == QLatin1Char('.')) {
        ++pos;
        v.minor = leadingNumber(kernelRelease, pos);
        if (pos < kernelRelease.size() && kernelRelease.at(pos) == QLatin1Char('.')) {
            ++pos;
            v.build = leadingNumber(kernelRelease, pos);
        }
    }
    v.servicePack = prettyName(osRelease);
    return v;
}

SystemVersion readSystemVersion()
{
    // The distribution's name is read here, not taken from Qt's product name:
    // that keeps single quotes and backslash escapes in the name, misses an
    // indented line, and makes up "Linux <release>" where the system names
    // no distribution at all, which the report shows as no name.
    return parseSystemVersion(QSysInfo::kernelVersion(),
                              readOsRelease({QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}));
}

const SystemVersion& systemVersion()
{
    static const SystemVersion version = readSystemVersion();
    return version;
}

} // namespace platform
