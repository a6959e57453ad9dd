#include "platform/pictures/FileFormat.h"

#include "platform/core/Error.h"

#include <QPainter>

namespace platform {

void damaged(const char* picture, const char* what, qint64 atByte)
{
    QString detail = QLatin1String(what);
    if (atByte >= 0)
        detail += QStringLiteral(" at byte %1").arg(atByte);
    throw Error(QStringLiteral("The %1 is damaged (%2)").arg(QLatin1String(picture), detail));
}

QImage onWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace platform
