#pragma once
#include <QByteArray>
#include <QString>

// File names on Linux are bytes, not text: most are UTF-8, but a name copied
// from an older system or another language's disk may hold bytes that are
// not. The program shows every name as text and turns that text back into
// exactly the bytes it came from, so that whatever the learner picks from a
// list, or types, reaches that one file.
namespace platform {

// A name or path as it is shown: its UTF-8 as text, and each byte that is not
// part of valid UTF-8 as the four characters "\xHH" (capital hexadecimal), so
// that "a\xFF.txt" and the name that holds a real U+FFFD ("a\uFFFD.txt") are
// told apart. A run of backslashes that really stands before such a "xHH" is
// shown doubled, so that no two names are shown alike.
QString shownName(const QByteArray& native);
// The bytes of a shown or typed name: the inverse of shownName. Typed text
// without a "\xHH" is its UTF-8, as everywhere else.
QByteArray nativeName(const QString& shown);

// The process's current folder as shown, from the system's own bytes; empty
// when it has none (the folder was removed).
QString currentFolder();
// Makes a folder, given as shown, the current one. False when it cannot be entered.
bool setCurrentFolder(const QString& folder);
// A shown name made absolute against the current folder and cleaned of "."
// and doubled slashes as text (QDir::cleanPath), for the lists that keep
// their folders as absolute paths.
QString absoluteFolder(const QString& folder);

} // namespace platform
