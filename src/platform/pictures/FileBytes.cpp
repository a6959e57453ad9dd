/*
 * Builds an untranslated message for a damaged picture and throws it as an Error, giving the byte
 * position unless it is negative.
 */
#include "platform/pictures/FileBytes.h"

#include "platform/core/Error.h"

namespace platform {

void damaged(const char* picture, const char* what, qint64 atByte)
{
    QString detail = QLatin1String(what);
    if (atByte >= 0)
        detail += QStringLiteral(" at byte %1").arg(atByte);
    throw Error(QStringLiteral("The %1 is damaged (%2)").arg(QLatin1String(picture), detail));
}

} // namespace platform
