// The metafile reader and player fed arbitrary bytes as a Windows metafile (.wmf).
// Every failure is a platform::Error; a metafile it accepts is played into a
// small picture and, when its own size is modest, drawn at that size.
#include "platform/Error.h"
#include "platform/Metafile.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // the player draws text
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const platform::Metafile picture = platform::Metafile::fromData(file, platform::Metafile::Kind::Windows);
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
