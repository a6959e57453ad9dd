/*
 * Words a reader's complaint as a translated Error, and flattens pictures onto white for formats
 * that store no transparency.
 */
#include "platform/pictures/FileFormat.h"

#include "platform/core/Error.h"
#include "platform/pictures/PictureTexts.h"

#include <QPainter>

namespace platform {

void damaged(const char* picture, const char* what, qint64 atByte)
{
    QString detail = PictureTexts::tr(what);
    if (atByte >= 0)
        detail = PictureTexts::tr("%1 at byte %2").arg(detail).arg(atByte);
    throw Error(PictureTexts::tr("The %1 is damaged (%2)").arg(PictureTexts::tr(picture), detail));
}

QImage onWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so white must be down before the picture is
    // blended over it.
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace platform
