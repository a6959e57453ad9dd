#pragma once
// The metafile reader and player fed arbitrary bytes as one kind of metafile.
// Every failure is a platform::Error; a metafile it accepts is played into a
// small picture and, when its own size is modest, drawn at that size. The
// records' reader alone reads every record of a file the metafile opens.
#include "platform/core/Error.h"
#include "platform/pictures/EnhancedRecords.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/WindowsRecords.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstddef>
#include <cstdint>

inline int initialiseMetafileTarget(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // the player draws text
    return 0;
}

inline int playMetafile(const uint8_t* data, size_t size, platform::Metafile::Kind kind)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const platform::Metafile picture = platform::Metafile::fromData(file, kind);
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            picture.play(painter, QRectF(0, 0, 64, 64));
        }
        if (qint64(picture.size().width()) * picture.size().height() <= 512 * 512)
            picture.render();
    } catch (const platform::Error&) {
    }
    return 0;
}

// Reads every record of the file with the reader of its kind, drawing nothing.
template <class Reader, class Record>
inline int readRecords(const uint8_t* data, size_t size, platform::Metafile::Kind kind)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const platform::Metafile picture = platform::Metafile::fromData(file, kind);
        platform::limits::Budget budget(file.size());
        Reader reader(picture.data(), budget);
        Record record;
        while (reader.next(record))
            reader.endRecord();
    } catch (const platform::Error&) {
    }
    return 0;
}
