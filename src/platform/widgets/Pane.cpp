#include "platform/widgets/Pane.h"

#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace platform {

namespace {
// A text goes into the document in pieces of whole lines of about this many
// characters, the last piece first, each put at the document's start. Put
// in at one go (QTextDocument::setPlainText, or piece by piece from the
// front), each line costs more as the document grows: 100 MB of text took
// 12.5 to 13 times as long as 10 MB. Piece by piece from the end, about 11
// times, and a fifth less time. Whole lines keep a line break's two
// characters, and a character's two halves, in one piece.
constexpr qsizetype kPieceLength = 8192;

// The ends of the pieces, in the text's order: each after a line break, the
// last at the text's end.
std::vector<qsizetype> pieceEnds(const QString& text)
{
    std::vector<qsizetype> ends;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype lineBreak =
            from + kPieceLength < text.size() ? text.indexOf(QLatin1Char('\n'), from + kPieceLength - 1) : -1;
        from = lineBreak < 0 ? text.size() : lineBreak + 1;
        ends.push_back(from);
    }
    return ends;
}

// As QTextDocument::setPlainText: the document holds the text alone, with
// nothing to undo; and it reads as unmodified. None of it is laid out: the
// memo's layout lays a block out as soon as a change ends in which the block
// stays alone (a text of one paragraph), and every block of a change that
// adds just one block (a text of two), which for a pane that is hidden, or
// not yet at its width, is work done for nothing: its lines are laid out
// again at its width when it is first shown. A text that may have fewer than
// three paragraphs goes in with two paragraph ends after it, which a second
// change takes away again; neither change is one of those.
void takeText(QPlainTextEdit* memo, const QString& text)
{
    QTextDocument* document = memo->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // Not line feeds: one after a carriage return would join it.
    const QString twoEnds(2, QChar::ParagraphSeparator);
    // Counted short of carriage returns alone, so never too many.
    const bool withEnds = text.count(QLatin1Char('\n')) + text.count(QChar::ParagraphSeparator) < 2;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    document->clear();
    const std::vector<qsizetype> ends = pieceEnds(text);
    if (ends.empty())
        cursor.insertText(twoEnds);
    for (std::size_t piece = ends.size(); piece-- > 0;) {
        const qsizetype start = piece > 0 ? ends[piece - 1] : 0;
        const QString lines = text.mid(start, ends[piece] - start);
        cursor.setPosition(0);
        cursor.insertText(withEnds && piece + 1 == ends.size() ? lines + twoEnds : lines);
    }
    cursor.endEditBlock();
    if (withEnds) {
        // Positions are set inside a change: outside one, a cursor lays out
        // the block it is placed in.
        cursor.beginEditBlock();
        const int end = document->characterCount() - 1;
        cursor.setPosition(end - 2);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    }
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
}
} // namespace

void useLeftToRightParagraphs(QPlainTextEdit* memo)
{
    QTextOption option = memo->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    memo->document()->setDefaultTextOption(option);
}

Pane::Pane(QWidget* parent) : QPlainTextEdit(parent)
{
    // Before the pane has a text: a new option lays the text out anew.
    useLeftToRightParagraphs(this);
}

void Pane::setPlainText(const QString& text)
{
    takeText(this, text);
    // Placing the caret lays out the lines it is on; a hidden pane waits for its show.
    caretToStart_ = !isVisible();
    if (!caretToStart_)
        setTextCursor(QTextCursor(document()));
}

void Pane::showEvent(QShowEvent* event)
{
    if (caretToStart_) {
        caretToStart_ = false;
        setTextCursor(QTextCursor(document()));
    }
    QPlainTextEdit::showEvent(event);
}

} // namespace platform
