#include "platform/Pane.h"

#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

void Pane::setPlainText(const QString& text)
{
    document()->setPlainText(text);
    document()->setModified(false);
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
