#pragma once
#include <QByteArray>
#include <QtEndian>

// Appending the little-endian numbers the picture file formats are made of.
namespace platform::le {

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

} // namespace platform::le
