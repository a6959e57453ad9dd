#pragma once
#include <QByteArray>
#include <QtEndian>

// A Windows metafile with the drawing its comments carry taken out (their
// mark spoilt), so that its own records draw it.
inline QByteArray ownRecordsOnly(QByteArray wmf)
{
    qint64 at = qFromLittleEndian<quint32>(wmf.constData()) == 0x9AC6CDD7 ? 22 + 18 : 18;
    while (at + 6 <= wmf.size()) {
        const quint32 words = qFromLittleEndian<quint32>(wmf.constData() + at);
        if (qFromLittleEndian<quint16>(wmf.constData() + at + 4) == 0x0626 && wmf.mid(at + 10, 4) == "WMFC")
            wmf[at + 10] = 'X';
        if (words < 3)
            break;
        at += qint64(words) * 2;
    }
    return wmf;
}
