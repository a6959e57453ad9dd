#include "platform/widgets/Pane.h"

#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {
void takeText(QPlainTextEdit* memo, const QString& text)
{
    memo->document()->setPlainText(text);
    memo->document()->setModified(false);
}
} // namespace

void replaceMemoText(QPlainTextEdit* memo, const QString& text)
{
    takeText(memo, text);
    memo->setTextCursor(QTextCursor(memo->document()));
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
