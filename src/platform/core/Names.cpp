#include "platform/core/Names.h"

#include <QDir>
#include <QStringDecoder>

#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The length of the valid UTF-8 sequence at p (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the byte there starts none.
int validSequence(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int length = 0;
    unsigned lowest = 0, highest = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        lowest = c == 0xE0 ? 0xA0 : 0x80;
        highest = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        lowest = c == 0xF0 ? 0x90 : 0x80;
        highest = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < lowest || p[1] > highest)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

bool isUpperHex(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int hexValue(unsigned c)
{
    return c <= '9' ? int(c - '0') : int(c - 'A' + 10);
}

// "xHH" with HH from 80 to FF: what an escaped byte looks like after its backslash.
template <class At>
bool escapeBody(At at, qsizetype i, qsizetype size)
{
    return i + 2 < size && at(i) == 'x' && isUpperHex(at(i + 1)) && at(i + 1) >= '8' && isUpperHex(at(i + 2));
}

const char kHex[] = "0123456789ABCDEF";

// UTF-8 known to be valid as text, a byte order mark at its start kept as the
// character it is (QString::fromUtf8 drops it, and with it a byte of the name).
QString fromValidUtf8(const QByteArray& utf8)
{
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(utf8);
}

} // namespace

QString shownName(const QByteArray& native)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(native.constData());
    const auto* end = begin + native.size();
    // Most names are valid UTF-8 without a backslash: one conversion.
    bool plain = true;
    for (const unsigned char* p = begin; p < end && plain;) {
        const int n = validSequence(p, end);
        plain = n > 0 && *p != '\\';
        p += n;
    }
    if (plain)
        return fromValidUtf8(native);

    QByteArray text; // UTF-8 of the shown text
    text.reserve(native.size() + 16);
    auto byteAt = [&](qsizetype i) { return unsigned(begin[i]); };
    for (qsizetype i = 0; i < native.size();) {
        if (begin[i] == '\\') {
            qsizetype run = i;
            while (run < native.size() && begin[run] == '\\')
                ++run;
            // A run before an escaped byte or before a real "xHH" is doubled.
            const bool beforeEscape = run < native.size()
                                      && (validSequence(begin + run, end) == 0 || escapeBody(byteAt, run, native.size()));
            text.append(QByteArray((run - i) * (beforeEscape ? 2 : 1), '\\'));
            i = run;
            continue;
        }
        const int n = validSequence(begin + i, end);
        if (n > 0) {
            text.append(native.constData() + i, n);
            i += n;
        } else {
            text.append('\\').append('x').append(kHex[begin[i] >> 4]).append(kHex[begin[i] & 0xF]);
            ++i;
        }
    }
    return fromValidUtf8(text);
}

QByteArray nativeName(const QString& shown)
{
    if (!shown.contains(QLatin1Char('\\')))
        return shown.toUtf8();
    QByteArray native;
    native.reserve(shown.size());
    auto charAt = [&](qsizetype i) { return unsigned(shown.at(i).unicode()); };
    qsizetype literal = 0; // start of the text not yet converted
    for (qsizetype i = 0; i < shown.size();) {
        if (shown.at(i) != QLatin1Char('\\')) {
            ++i;
            continue;
        }
        native.append(QStringView(shown).mid(literal, i - literal).toUtf8());
        qsizetype run = i;
        while (run < shown.size() && shown.at(run) == QLatin1Char('\\'))
            ++run;
        const qsizetype count = run - i;
        if (escapeBody(charAt, run, shown.size())) {
            native.append(QByteArray(count / 2, '\\'));
            if (count % 2) {
                native.append(char(hexValue(charAt(run + 1)) << 4 | hexValue(charAt(run + 2))));
                run += 3;
            }
        } else {
            native.append(QByteArray(count, '\\'));
        }
        i = literal = run;
    }
    native.append(QStringView(shown).mid(literal).toUtf8());
    return native;
}

QString currentFolder()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return shownName(QByteArray(buffer.data()));
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool setCurrentFolder(const QString& folder)
{
    return ::chdir(nativeName(folder).constData()) == 0;
}

QString absoluteFolder(const QString& folder)
{
    if (folder.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(folder);
    return QDir::cleanPath(currentFolder() + QLatin1Char('/') + folder);
}

} // namespace platform
