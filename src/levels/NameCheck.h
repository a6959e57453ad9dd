#pragma once
#include <QString>

// The name check of the beginner and intermediate pages.
namespace levels {

// True for the teacher's full name written without or with its blank, and for
// his family name alone. The whole text must match: no trimming, no folding.
bool isTeacherName(const QString& text);

// What a level page tells the learner who types the teacher's name.
QString teacherNameMessage();

} // namespace levels
