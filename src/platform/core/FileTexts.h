#pragma once
#include <QString>

// The texts of our own that the file operations, the text viewer and the
// picture save show when they refuse something, each the reason part of an
// error ("Cannot create file "<path>". <reason>"). Kept together so that they
// move into the translation system in one go.
namespace platform::texts {

inline const QString kSameFile = QStringLiteral("The source and the destination are the same file");
inline const QString kDanglingLink =
    QStringLiteral("The name is a symbolic link to a file that does not exist");

// %1 the folder, %2 the system's text.
inline const QString kFolderRefused = QStringLiteral("لا يمكن إنشاء ملف جديد في المجلد \"%1\": %2");
inline const QString kOtherNames =
    QStringLiteral("لهذا الملف أسماء أخرى (روابط ثابتة)، واستبداله يفصلها عنه، فلم يُستبدل");
inline const QString kOwnerNotKept =
    QStringLiteral("الملف ملك لمستخدم آخر أو لمجموعة أخرى، ولا يمكن أن تبقى نسخته الجديدة لهما، فلم يُستبدل");
// %1 the attribute's name.
inline const QString kAttributeNotKept =
    QStringLiteral("لا يمكن نقل الخاصية الإضافية \"%1\" إلى نسخة الملف الجديدة، فلم يُستبدل");
inline const QString kNotRegular = QStringLiteral("ليس ملفاً عادياً (بل أنبوب أو جهاز أو مقبس)، فلا يُقرأ ولا يُكتب");
inline const QString kLocked = QStringLiteral("الملف مقفل: برنامج آخر يكتب فيه الآن");
// %1 the file's size, %2 the largest size shown, both in bytes.
inline const QString kTooLarge = QStringLiteral("حجم الملف %1 بايت، وأكبر ما يعرضه العارض %2 بايت");

} // namespace platform::texts
