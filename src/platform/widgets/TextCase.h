#pragma once
#include <QString>

class QLineEdit;
class QTextEdit;

namespace platform {

// The letter case an edit gives the letters typed, pasted or dropped into it:
// as they come, upper case or lower case (the designs' CharCase).
enum class CharCase { Normal, Upper, Lower };

QString withCase(const QString& text, CharCase letterCase);

// An edit takes the case for what it is given from now on; the text it holds
// stays as it is. A masked edit turns what is typed into its positions (its
// mask's own case marks still decide theirs); any other edit is given a
// validator, which Qt runs on every change of its text.
void setCharCase(QLineEdit* edit, CharCase letterCase);
CharCase charCase(const QLineEdit* edit);

// The same for a rich edit: what is put in from now on is turned as it comes.
void setCharCase(QTextEdit* edit, CharCase letterCase);
CharCase charCase(const QTextEdit* edit);

// The longest text a rich edit takes, in characters (0: no limit, as at
// first). What is put in past it is cut off where it was put in; a text the
// edit holds when the limit is set stays whole.
void setMaxLength(QTextEdit* edit, int characters);
int maxLength(const QTextEdit* edit);

} // namespace platform
