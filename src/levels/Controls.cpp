#include "levels/Controls.h"

#include "platform/core/Window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

namespace levels {

void fitAutoSizedLabels(QWidget* window)
{
    // A label without the property yields an invalid QVariant, which toBool turns into false, so
    // it is left out.
    platform::fitLabelsWhenShown(window, [](const QLabel* label) { return label->property("autoSize").toBool(); });
}

void appendLine(QPlainTextEdit* memo, const QString& line)
{
    // appendPlainText would write into an empty first paragraph instead of
    // adding one after it.
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    // Opens the new paragraph first: a memo holding "a" that is given "b" ends as two lines.
    cursor.insertBlock();
    cursor.insertText(line);
}

} // namespace levels
