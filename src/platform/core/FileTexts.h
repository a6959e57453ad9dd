#pragma once
#include <QCoreApplication>
#include <QString>

// The texts of our own that the file operations, the text viewer and the
// picture save show when they refuse something, each the reason part of an
// error ("Cannot create file "<path>". <reason>"), and the system's error
// texts in the program's language. Each goes through the translation system.
namespace platform {

// The context of the file texts in the translations.
struct FileTexts {
    Q_DECLARE_TR_FUNCTIONS(FileTexts)
};

} // namespace platform

namespace platform::texts {

QString sameFile();
QString danglingLink();
// %1 the folder, %2 the system's text.
QString folderRefused();
QString otherNames();
QString ownerNotKept();
// %1 the attribute's name.
QString attributeNotKept();
QString notRegular();
QString locked();
// %1 the file's size, %2 the largest size shown, both in bytes.
QString tooLarge();
// A move to another file system that kept its source: %1 the source, %2 the copy.
QString changedWhileMoved();

} // namespace platform::texts

namespace platform {
// The text of an error number: one of our own for the errors a learner's
// file most often meets (missing, refused, full disk, ...), worded as glibc
// words them where no translation is loaded; for the rest the system's own
// text, which Debian has in English only, quoted by a sentence of ours.
QString systemText(int error);
} // namespace platform
