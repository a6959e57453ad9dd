#pragma once
#include <QChar>
#include <QString>
#include <QVector>

class QLocale;

namespace platform {

// The mask language of a masked edit, without any widget.
//
// An edit mask has three fields separated by ';': the pattern, a save flag
// ('0' leaves the literal characters out of the text, anything else keeps
// them; kept when the field is missing) and the blank character shown in a
// position not yet filled ('_' when missing).
//
// Pattern characters:
//   0  digit, required          9  digit, optional
//   L  letter, required         l  letter, optional
//   A  letter or digit, required   a  letter or digit, optional
//   C  any character, required  c  any character, optional
//   #  digit or sign (+ -), optional
//   >  the letters after it turn to upper case   <  ... to lower case
//   <> the letters after it keep their case
//   !  optional positions left unfilled sit at the front of a section (leading
//      blanks) instead of at its end
//   \  the next character is a literal
//   :  the time separator     /  the date separator
//   _  a literal blank
// Any other character is a literal. ';' ends the pattern unless escaped.
//
// Positions hold one character each; an unfilled position shows the blank
// character in the edit text and a space in the text.
class MaskEngine {
public:
    // An empty mask makes an engine of no positions (a plain edit).
    explicit MaskEngine(const QString& editMask = QString(), QChar timeSeparator = QLatin1Char(':'),
                        QChar dateSeparator = QLatin1Char('/'));

    bool isEmpty() const { return slots_.isEmpty(); }
    int length() const { return int(slots_.size()); }
    bool savesLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }
    bool leadingBlanks() const { return leadingBlanks_; }

    bool isLiteral(int pos) const;
    bool isRequired(int pos) const;
    // Whether position pos takes c (after the case rule of that position).
    bool accepts(int pos, QChar c) const;

    // What the field shows: every position, unfilled ones as the blank character.
    QString editText() const;
    // The field's text: unfilled positions as spaces, literals only when saved.
    QString text() const;
    // Fills the positions from a text as text() gives it (with or without literals).
    // Characters that fit no position are dropped.
    void setText(const QString& value);
    // Empties every position.
    void clear();

    // The filled characters, for keeping and restoring a state (an entry to undo).
    QString state() const;
    void restore(const QString& state);

    // Types one character with the caret at cursor. Returns the new caret
    // position, or -1 when the character is refused (nothing changes then).
    // A character goes into the first editable position at or after the caret;
    // a space empties an optional position; typing the literal that follows
    // moves past it (the section before it is justified by the '!' rule).
    int input(int cursor, QChar c);
    // Types a text character by character; refused characters are dropped.
    // Returns the new caret position; *refused counts the dropped characters.
    int input(int cursor, const QString& s, int* refused = nullptr);
    // Empties the editable positions in [from, to).
    void erase(int from, int to);
    // Backspace with no selection: empties the editable position before the
    // caret and returns the caret's new place.
    int backspace(int cursor);

    // The first position that makes the entry incomplete (a required position
    // left unfilled), or -1 when every required position is filled.
    int firstWrong() const;
    bool isComplete() const { return firstWrong() < 0; }

    // First editable position at or after pos, or -1.
    int nextEditable(int pos) const;
    // Last editable position before pos, or -1.
    int previousEditable(int pos) const;

private:
    enum class Kind { Literal, Digit, Letter, AlphaNumeric, Any, DigitOrSign };
    enum class Case { Keep, Upper, Lower };
    struct Slot {
        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::Keep;
        QChar literal;
    };

    QChar converted(int pos, QChar c) const;
    int caretAfter(int pos) const;
    void justifySection(int literalPos);

    QVector<Slot> slots_;
    QVector<QChar> values_; // null = unfilled; literals hold their character
    bool saveLiterals_ = true;
    bool leadingBlanks_ = false;
    QChar blank_ = QLatin1Char('_');
};

// The system's separators as the locale's short formats use them; ':' and '/'
// where a locale's format has none.
QChar timeSeparator(const QLocale& locale);
QChar dateSeparator(const QLocale& locale);

} // namespace platform
