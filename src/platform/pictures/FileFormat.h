#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QtEndian>

// What the readers and writers of the picture file formats share: the
// little-endian numbers the files are made of, the error for a file that
// breaks its format's rules, and opaque pixels for the formats that have no
// transparency.
namespace platform {

namespace le {

// Reading at a byte offset the caller has checked lies within the data.
inline quint16 u16(QByteArrayView d, qint64 at) { return qFromLittleEndian<quint16>(d.data() + at); }
inline qint16 i16(QByteArrayView d, qint64 at) { return qFromLittleEndian<qint16>(d.data() + at); }
inline quint32 u32(QByteArrayView d, qint64 at) { return qFromLittleEndian<quint32>(d.data() + at); }
inline qint32 i32(QByteArrayView d, qint64 at) { return qFromLittleEndian<qint32>(d.data() + at); }

inline void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Overwrites a number already appended, once its value is known.
inline void set32(QByteArray& out, qint64 at, quint32 v) { qToLittleEndian(v, out.data() + at); }

} // namespace le

// Throws platform::Error "The bitmap is damaged (the header is cut short)":
// `picture` names the kind of file, `what` what is wrong with it, and a
// position, when given, the byte where the reader found it.
[[noreturn]] void damaged(const char* picture, const char* what, qint64 atByte = -1);

// The picture as RGB32, its transparent parts laid on white.
QImage onWhite(const QImage& image);

} // namespace platform
