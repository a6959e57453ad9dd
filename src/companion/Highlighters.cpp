/*
 * Colours a document's text one block at a time, for C++ and for XML. Qt hands each line to
 * highlightBlock, and all that one line passes to the next is its block state: a C++ line leaves
 * Plain or InComment, an XML line may also leave InTag. Each scanner moves an index from left to
 * right and takes a token whole before it looks again, so the order of its tests decides what a
 * character means.
 */
#include "companion/Highlighters.h"

#include <QColor>
#include <QSet>

namespace companion {

namespace formats {

namespace {
QTextCharFormat coloured(const char* colour, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(QColor(QLatin1String(colour)));
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}
} // namespace

// Dark enough on the viewer's white page to read at the contrast of body text.
QTextCharFormat keyword() { return coloured("#00008b", true); }
QTextCharFormat type() { return coloured("#6a1b9a"); }
QTextCharFormat string() { return coloured("#a31515"); }
QTextCharFormat number() { return coloured("#006d5b"); }
QTextCharFormat comment() { return coloured("#2e6b16", false, true); }
QTextCharFormat preprocessor() { return coloured("#7a4b00"); }
QTextCharFormat tag() { return coloured("#00008b", true); }
QTextCharFormat attribute() { return coloured("#8b2500"); }
QTextCharFormat value() { return coloured("#a31515"); }
QTextCharFormat entity() { return coloured("#6a1b9a"); }

} // namespace formats

namespace {

// Stored in the text blocks as their state. Qt gives -1 for the line before the first, so Plain at
// 0 stays distinct from "no state yet".
enum State { Plain = 0, InComment = 1, InTag = 2 };

// Letters of every script count, so an identifier in Arabic is one word too.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The set is filled on the first call and shared by all later ones, since a lookup is made for
// each word outside preprocessor lines.
const QSet<QString>& cppKeywords()
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"alignas", "alignof", "auto", "bool", "break", "case", "catch", "char", "char16_t", "char32_t",
              "class", "const", "constexpr", "const_cast", "continue", "decltype", "default", "delete", "do",
              "double", "dynamic_cast", "else", "enum", "explicit", "extern", "false", "final", "float", "for",
              "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept",
              "nullptr", "operator", "override", "private", "protected", "public", "register",
              "reinterpret_cast", "return", "short", "signed", "sizeof", "static", "static_assert",
              "static_cast", "struct", "switch", "template", "this", "throw", "true", "try", "typedef",
              "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "signals",
              "slots", "emit", "Q_OBJECT"})
            s.insert(QLatin1String(w));
        return s;
    }();
    return words;
}

// A type of Qt's (QLineEdit) or a window's class (TForm2).
bool isTypeName(const QString& word)
{
    // QLineEdit passes, Qt does not, as its second letter is small. The size test comes first
    // because a lone Q has no second letter to read.
    if (word.size() > 1 && word[0] == QLatin1Char('Q') && word[1].isUpper())
        return true;
    return word.startsWith(QLatin1String("TForm")) || word.startsWith(QLatin1String("Ui_"));
}

// The end of a quoted run from its opening quote at `from`: past the closing
// quote, or the end of the line for one left open.
int endOfQuoted(const QString& text, int from)
{
    const QChar quote = text[from];
    int i = from + 1;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (text[i++] == quote)
            break;
    }
    return qMin(i, int(text.size()));
}

} // namespace

CppHighlighter::CppHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void CppHighlighter::highlightBlock(const QString& text)
{
    // A block keeps the state of its last highlighting until it is given a new one, so it is reset
    // first. The returns below then leave Plain unless an open comment sets InComment.
    setCurrentBlockState(Plain);
    const int n = text.size();
    int i = 0;
    if (previousBlockState() == InComment) {
        // The comment began on an earlier line, so the search starts at 0. An empty line finds no
        // end and passes InComment on.
        const int end = text.indexOf(QLatin1String("*/"));
        if (end < 0) {
            setFormat(0, n, formats::comment());
            setCurrentBlockState(InComment);
            return;
        }
        setFormat(0, end + 2, formats::comment());
        i = end + 2;
    }
    // Measured from behind a comment that ended on this line, so a # after it still makes the line
    // a directive.
    int codeStart = i;
    while (codeStart < n && text[codeStart].isSpace())
        ++codeStart;
    // Holds for the whole line: its words take the preprocessor colour, even those that are
    // keywords, while strings, numbers and comments keep their own.
    const bool preprocessor = codeStart < n && text[codeStart] == QLatin1Char('#');
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            setFormat(i, n - i, formats::comment());
            return;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                setFormat(i, n - i, formats::comment());
                setCurrentBlockState(InComment);
                return;
            }
            setFormat(i, end + 2 - i, formats::comment());
            i = end + 2;
            continue;
        }
        // Taking the string whole is what keeps a // inside it from being read as a comment.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = endOfQuoted(text, i);
            setFormat(i, end - i, formats::string());
            i = end;
            continue;
        }
        // Words are taken before digits are looked for, so the 2 of TForm2 stays part of the name.
        if (isWordStart(c)) {
            int end = i + 1;
            while (end < n && isWordPart(text[end]))
                ++end;
            const QString word = text.mid(i, end - i);
            if (preprocessor)
                setFormat(i, end - i, formats::preprocessor());
            else if (cppKeywords().contains(word))
                setFormat(i, end - i, formats::keyword());
            else if (isTypeName(word))
                setFormat(i, end - i, formats::type());
            i = end;
            continue;
        }
        // Letters and dots are taken along, so 0x1F and 1.5f are each one number.
        if (c.isDigit()) {
            int end = i + 1;
            while (end < n && (isWordPart(text[end]) || text[end] == QLatin1Char('.')))
                ++end;
            setFormat(i, end - i, formats::number());
            i = end;
            continue;
        }
        if (preprocessor && c == QLatin1Char('#'))
            setFormat(i, 1, formats::preprocessor());
        ++i;
    }
}

XmlHighlighter::XmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void XmlHighlighter::highlightBlock(const QString& text)
{
    const int n = text.size();
    // The first line has no line before it and gets -1, which is read as Plain. From here the
    // state is local and is stored once, after the loop.
    int state = previousBlockState() < 0 ? Plain : previousBlockState();
    int i = 0;
    while (i < n) {
        if (state == InComment) {
            const int end = text.indexOf(QLatin1String("-->"), i);
            const int stop = end < 0 ? n : end + 3;
            setFormat(i, stop - i, formats::comment());
            i = stop;
            if (end >= 0)
                state = Plain;
            continue;
        }
        if (state == InTag) {
            const QChar c = text[i];
            // Only > closes the tag; the slash of a self-closing tag and the ? of a declaration
            // are coloured and the scan stays inside. A > within quotes never gets here, as the
            // value branch takes it with its quotes.
            if (c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('?')) {
                setFormat(i, 1, formats::tag());
                if (c == QLatin1Char('>'))
                    state = Plain;
                ++i;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const int end = text.indexOf(c, i + 1);
                const int stop = end < 0 ? n : end + 1;
                setFormat(i, stop - i, formats::value());
                i = stop;
            } else if (isWordStart(c)) {
                // A colon, hyphen or dot may follow the first letter, so xml:lang is one name.
                int end = i + 1;
                while (end < n && (isWordPart(text[end]) || text[end] == QLatin1Char(':')
                                   || text[end] == QLatin1Char('-') || text[end] == QLatin1Char('.')))
                    ++end;
                setFormat(i, end - i, formats::attribute());
                i = end;
            } else {
                ++i;
            }
            continue;
        }
        // Must come before the test for <, which would take the mark for a tag. The index stays
        // put, so the comment branch colours the opening mark as well.
        if (text.mid(i, 4) == QLatin1String("<!--")) {
            state = InComment;
            continue;
        }
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            // For </widget> the end moves past the slash to 2 and then to 8, which leaves the > to
            // the InTag branch.
            int end = i + 1;
            if (end < n && (text[end] == QLatin1Char('/') || text[end] == QLatin1Char('?')))
                ++end;
            while (end < n && !text[end].isSpace() && text[end] != QLatin1Char('>') && text[end] != QLatin1Char('/'))
                ++end;
            setFormat(i, end - i, formats::tag());
            i = end;
            state = InTag;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // An ampersand with no semicolon after it on the line stays uncoloured.
            const int end = text.indexOf(QLatin1Char(';'), i);
            if (end > i) {
                setFormat(i, end + 1 - i, formats::entity());
                i = end + 1;
                continue;
            }
        }
        ++i;
    }
    // Every path through the loop ends here, and an empty line hands on the state it was given.
    setCurrentBlockState(state);
}

} // namespace companion
