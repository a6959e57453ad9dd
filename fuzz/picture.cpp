// Bitmaps, icons and both metafile kinds from arbitrary bytes: the first
// byte picks the reader, the rest is the file. Every failure must be a
// platform::Error; metafiles are also played into a small picture.
#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "platform/Icon.h"
#include "platform/Metafile.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        switch (data[0] % 4) {
        case 0: platform::bitmap::decodeFile(file); break;
        case 1: platform::icon::decode(file); break;
        default: {
            const auto kind = data[0] % 4 == 2 ? platform::Metafile::Kind::Enhanced : platform::Metafile::Kind::Windows;
            const platform::Metafile m = platform::Metafile::fromData(file, kind);
            QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            m.play(painter, QRectF(0, 0, 64, 64));
            break;
        }
        }
    } catch (const platform::Error&) {
    }
    return 0;
}
