#pragma once
#include <QPlainTextEdit>

class QShowEvent;

namespace platform {

// A memo as the designs have it: every line a left-to-right paragraph,
// starting at the left edge, whatever script the line starts with (Qt would
// take an Arabic line's direction from its first letter, and the window's
// reading direction from the language).
void useLeftToRightParagraphs(QPlainTextEdit* memo);

// A read-only memo that shows a text of the design, as the main window's
// panes do, in left-to-right paragraphs. Its text goes straight into the
// document, and its lines are laid out when the pane is first painted:
// QPlainTextEdit's own setPlainText lays out the first and last paragraphs at
// once and places the caret, which loads and shapes their fonts for panes
// that may never be seen (the main window holds 64 of them, most hidden at
// any time, all made at start-up).
class Pane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Pane(QWidget* parent = nullptr);

    // Replaces the whole text, as QPlainTextEdit::setPlainText does: nothing
    // to undo afterwards, the document unmodified, the caret at the start and
    // the text shown from its first line (for a hidden pane, from its next show).
    void setPlainText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool caretToStart_ = false;
};

} // namespace platform
