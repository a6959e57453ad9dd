/*
 * Compares typed text with three fixed spellings and supplies one fixed reply.
 */
#include "levels/NameCheck.h"

namespace levels {

namespace {
const QString kFullName = QStringLiteral("يزرنطزمراني");
const QString kFullNameWithBlank = QStringLiteral("يزرن طزمراني");
const QString kFamilyName = QStringLiteral("طزمراني");
const QString kMessage = QStringLiteral("له له نسينا أنو يزرن معلمنا");
} // namespace

bool isTeacherName(const QString& text)
{
    // QString equality is exact, so even a trailing blank makes the match fail.
    return text == kFullName || text == kFullNameWithBlank || text == kFamilyName;
}

QString teacherNameMessage()
{
    return kMessage;
}

} // namespace levels
