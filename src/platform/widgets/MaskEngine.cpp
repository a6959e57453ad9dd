/*
 * Turns an edit mask into a row of slots and keeps one value beside each. slots_ and values_ have
 * the same length, a literal slot holds its own character as its value, and a null value marks an
 * unfilled position. Typed and assigned characters pass the same test, accepts, and are stored in
 * the letter case of their slot. The content can be read as shown, as saved, or as a raw state
 * that can be restored later.
 */
#include "platform/widgets/MaskEngine.h"

#include <QLocale>

namespace platform {

namespace {
// QChar::isDigit would also take the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

// Reads the mask up to the first unescaped semicolon, then the save field, then the blank
// character. "!90:00;1;_" gives leading blanks, five slots (an optional digit, a required digit,
// the time separator, two required digits), saved literals and the blank "_".
MaskEngine::MaskEngine(const QString& editMask, QChar timeSeparator, QChar dateSeparator)
{
    // The case in force is copied into each position as it is added, so a case sign affects only
    // the positions after it.
    Case letterCase = Case::Keep;
    auto addLiteral = [&](QChar c) {
        Slot s;
        s.literal = c;
        slots_.append(s);
    };
    auto addPosition = [&](Kind kind, bool required) {
        Slot s;
        s.kind = kind;
        s.required = required;
        s.letterCase = letterCase;
        slots_.append(s);
    };

    const int n = int(editMask.size());
    int i = 0;
    for (; i < n; ++i) {
        const QChar c = editMask.at(i);
        // An escaped semicolon does not get here: the backslash case has already consumed it.
        if (c == QLatin1Char(';'))
            break;
        switch (c.unicode()) {
        case '\\':
            // A backslash at the very end of the mask adds nothing.
            if (i + 1 < n)
                addLiteral(editMask.at(++i));
            break;
        case '!': leadingBlanks_ = true; break;
        // "<>" and "><" both end a case section. In ">L<>L" the first letter becomes upper case
        // and the second stays as typed.
        case '>':
            if (i + 1 < n && editMask.at(i + 1) == QLatin1Char('<')) {
                letterCase = Case::Keep;
                ++i;
            } else {
                letterCase = Case::Upper;
            }
            break;
        case '<':
            if (i + 1 < n && editMask.at(i + 1) == QLatin1Char('>')) {
                letterCase = Case::Keep;
                ++i;
            } else {
                letterCase = Case::Lower;
            }
            break;
        case '0': addPosition(Kind::Digit, true); break;
        case '9': addPosition(Kind::Digit, false); break;
        case 'L': addPosition(Kind::Letter, true); break;
        case 'l': addPosition(Kind::Letter, false); break;
        case 'A': addPosition(Kind::AlphaNumeric, true); break;
        case 'a': addPosition(Kind::AlphaNumeric, false); break;
        case 'C': addPosition(Kind::Any, true); break;
        case 'c': addPosition(Kind::Any, false); break;
        case '#': addPosition(Kind::DigitOrSign, false); break;
        case ':': addLiteral(timeSeparator); break;
        case '/': addLiteral(dateSeparator); break;
        case '_': addLiteral(QLatin1Char(' ')); break;
        default: addLiteral(c); break;
        }
    }
    // Without a semicolon i equals n, and saveLiterals_ and blank_ keep their initial values.
    if (i < n) { // the save field
        const int start = ++i;
        while (i < n && editMask.at(i) != QLatin1Char(';'))
            ++i;
        // Only a field of exactly "0" drops the literals; an empty field keeps them.
        saveLiterals_ = editMask.mid(start, i - start) != QLatin1String("0");
        if (i + 1 < n)
            blank_ = editMask.at(i + 1);
    }

    values_.resize(slots_.size());
    clear();
}

bool MaskEngine::isLiteral(int pos) const
{
    return pos >= 0 && pos < length() && slots_.at(pos).kind == Kind::Literal;
}

bool MaskEngine::isRequired(int pos) const
{
    return pos >= 0 && pos < length() && slots_.at(pos).required;
}

QChar MaskEngine::converted(int pos, QChar c) const
{
    switch (slots_.at(pos).letterCase) {
    case Case::Upper: return c.toUpper();
    case Case::Lower: return c.toLower();
    case Case::Keep: break;
    }
    return c;
}

// Blanks are refused for every kind, so a space is never stored as a value; input and setText
// treat it as leaving a position unfilled.
bool MaskEngine::accepts(int pos, QChar c) const
{
    if (pos < 0 || pos >= length() || c.isNull() || c.isSpace())
        return false;
    // The test applies to the converted character, the form that will be stored.
    c = converted(pos, c);
    switch (slots_.at(pos).kind) {
    case Kind::Literal: return false;
    case Kind::Digit: return isAsciiDigit(c);
    case Kind::Letter: return c.isLetter();
    case Kind::AlphaNumeric: return c.isLetter() || isAsciiDigit(c);
    case Kind::Any: return c.isPrint();
    case Kind::DigitOrSign: return isAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-');
    }
    return false;
}

QString MaskEngine::editText() const
{
    QString s;
    s.reserve(length());
    for (int p = 0; p < length(); ++p)
        s.append(values_.at(p).isNull() ? blank_ : values_.at(p));
    return s;
}

// Unlike editText, unfilled positions become spaces, and literals may be left out. With the mask
// "00/00;0;_", a slash as date separator and only 12 typed, editText gives "12/__" and this gives
// "12" and two spaces.
QString MaskEngine::text() const
{
    QString s;
    s.reserve(length());
    for (int p = 0; p < length(); ++p) {
        if (isLiteral(p) && !saveLiterals_)
            continue;
        s.append(values_.at(p).isNull() ? QChar(QLatin1Char(' ')) : values_.at(p));
    }
    return s;
}

void MaskEngine::clear()
{
    for (int p = 0; p < length(); ++p)
        values_[p] = isLiteral(p) ? slots_.at(p).literal : QChar();
}

// Walks the mask and the text together. Each round moves p, i or both by one step, so the loop
// ends. With "!90:00", "9:30" is matched from its end and leaves the first position unfilled.
void MaskEngine::setText(const QString& value)
{
    clear();
    // With leading blanks the text is matched from its end, so that a short
    // text leaves the optional positions at the front unfilled.
    const int step = leadingBlanks_ ? -1 : 1;
    int p = leadingBlanks_ ? length() - 1 : 0;
    int i = leadingBlanks_ ? int(value.size()) - 1 : 0;
    auto more = [&] { return i >= 0 && i < int(value.size()); };
    auto nextLiteral = [&](int from) {
        for (int q = from; q >= 0 && q < length(); q += step)
            if (isLiteral(q))
                return q;
        return -1;
    };
    while (p >= 0 && p < length() && more()) {
        const QChar c = value.at(i);
        if (isLiteral(p)) {
            // The text may contain the literal or omit it: "12:34" and "1234" fill "00:00" alike.
            if (c == slots_.at(p).literal)
                i += step;
            p += step;
        } else if (accepts(p, c)) {
            values_[p] = converted(p, c);
            i += step;
            p += step;
        } else if (c == QLatin1Char(' ')) {
            i += step;
            p += step;
        } else {
            // With "99/99" and "1/2", the slash meets the second position, equals the next
            // literal, and so that position stays unfilled.
            const int q = nextLiteral(p);
            if (q >= 0 && slots_.at(q).literal == c)
                p += step; // the text leaves this position out
            else
                i += step; // a character that fits nowhere here
        }
    }
}

QString MaskEngine::state() const
{
    QString s;
    for (QChar c : values_)
        s.append(c.isNull() ? QChar(0) : c);
    return s;
}

// A state of another length belongs to another mask and is ignored. Literals always stay those of
// the mask.
void MaskEngine::restore(const QString& state)
{
    if (state.size() != length())
        return;
    for (int p = 0; p < length(); ++p)
        if (!isLiteral(p))
            values_[p] = state.at(p).unicode() == 0 ? QChar() : state.at(p);
}

// The search includes pos itself, while previousEditable starts just before it; both return -1
// when there is none.
int MaskEngine::nextEditable(int pos) const
{
    for (int p = qMax(pos, 0); p < length(); ++p)
        if (!isLiteral(p))
            return p;
    return -1;
}

int MaskEngine::previousEditable(int pos) const
{
    for (int p = qMin(pos, length()) - 1; p >= 0; --p)
        if (!isLiteral(p))
            return p;
    return -1;
}

// Skips literals: in "00:00" the caret goes from position 1 to 3, and after the last position to
// 5, the end.
int MaskEngine::caretAfter(int pos) const
{
    const int next = nextEditable(pos + 1);
    return next >= 0 ? next : pos + 1;
}

// Closes the gaps in the run of positions before a literal, moving the characters to its end with
// leading blanks and to its start otherwise. In "!90:00", typing 9 and then the separator moves
// the 9 from position 0 to position 1.
void MaskEngine::justifySection(int literalPos)
{
    int start = literalPos;
    while (start > 0 && !isLiteral(start - 1))
        --start;
    QString filled;
    for (int p = start; p < literalPos; ++p)
        if (!values_.at(p).isNull())
            filled.append(values_.at(p));
    const int first = leadingBlanks_ ? literalPos - int(filled.size()) : start;
    // All new places are tested before anything moves, so the section changes completely or not at
    // all.
    for (int k = 0; k < filled.size(); ++k)
        if (!accepts(first + k, filled.at(k)))
            return; // the characters do not fit the other places: leave them
    for (int p = start; p < literalPos; ++p)
        values_[p] = QChar();
    for (int k = 0; k < filled.size(); ++k)
        values_[first + k] = filled.at(k);
}

// Returns the new caret, or -1 when the character is refused. The order matters: a character that
// fits the next position is entered there before it is considered as a separator.
int MaskEngine::input(int cursor, QChar c)
{
    cursor = qBound(0, cursor, length());
    const int p = nextEditable(cursor);
    if (p >= 0 && accepts(p, c)) {
        values_[p] = converted(p, c);
        return caretAfter(p);
    }
    // A space empties an optional position and moves on; a required one cannot be skipped this
    // way.
    if (p >= 0 && c == QLatin1Char(' ') && !slots_.at(p).required) {
        values_[p] = QChar();
        return caretAfter(p);
    }
    // The separator the caret has just skipped by itself, after a filled position.
    if (isLiteral(cursor - 1) && slots_.at(cursor - 1).literal == c && cursor >= 2 && !isLiteral(cursor - 2)
        && !values_.at(cursor - 2).isNull())
        return cursor;
    // Only the first literal from the caret on is compared, so a separator cannot jump over a
    // different one.
    for (int q = cursor; q < length(); ++q) {
        if (!isLiteral(q))
            continue;
        if (slots_.at(q).literal != c)
            break;
        justifySection(q);
        return caretAfter(q);
    }
    return -1;
}

// A refused character is counted and skipped, and the rest still go in from the same caret.
int MaskEngine::input(int cursor, const QString& s, int* refused)
{
    // The caret stays in the field even when every character is refused.
    cursor = qBound(0, cursor, length());
    int dropped = 0;
    for (QChar c : s) {
        const int next = input(cursor, c);
        if (next < 0)
            ++dropped;
        else
            cursor = next;
    }
    if (refused)
        *refused = dropped;
    return cursor;
}

// The end is exclusive, and the range is cut to the field.
void MaskEngine::erase(int from, int to)
{
    for (int p = qMax(from, 0); p < qMin(to, length()); ++p)
        if (!isLiteral(p))
            values_[p] = QChar();
}

// Steps over literals to the left, empties the position found and returns it as the caret.
int MaskEngine::backspace(int cursor)
{
    const int p = previousEditable(cursor);
    if (p < 0)
        return qBound(0, cursor, length());
    values_[p] = QChar();
    return p;
}

// Looking for unfilled positions is enough, since setText and input store only characters that
// fit.
int MaskEngine::firstWrong() const
{
    for (int p = 0; p < length(); ++p)
        if (slots_.at(p).required && values_.at(p).isNull())
            return p;
    return -1;
}

namespace {
// The first character of a date or time format that is neither a field
// letter, a blank, quoted text nor an invisible direction mark.
QChar separatorOf(const QString& format, QChar fallback)
{
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted || c.isLetter() || c.isSpace() || c.category() == QChar::Other_Format)
            continue;
        return c;
    }
    // A format with no plain separator, such as one whose letters are parted by quoted text only,
    // gets the fallback.
    return fallback;
}
} // namespace

QChar timeSeparator(const QLocale& locale)
{
    return separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
}

QChar dateSeparator(const QLocale& locale)
{
    return separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
}

} // namespace platform
