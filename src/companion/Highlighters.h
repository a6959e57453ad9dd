#pragma once
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace companion {

// The colours of the code viewer: C++ as the handlers are written, XML as the
// designs are kept. Each reads a line in one pass, so that a comment mark in
// a string or a quote in a comment is what it is; a comment that runs on
// goes on into the following lines.
class CppHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit CppHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

class XmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit XmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

// The formats the two use, by what they mark; the tests read them back.
namespace formats {
QTextCharFormat keyword();
QTextCharFormat type();
QTextCharFormat string();
QTextCharFormat number();
QTextCharFormat comment();
QTextCharFormat preprocessor();
QTextCharFormat tag();
QTextCharFormat attribute();
QTextCharFormat value();
QTextCharFormat entity();
} // namespace formats

} // namespace companion
