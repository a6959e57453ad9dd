/*
 * Shows code in a read-only, unwrapped text page and paints its line numbers in a strip beside it.
 * The strip is a child widget lying over the viewport's left margin; it holds no state and hands
 * its painting back to the editor, which knows where each block lies. A change in the number of
 * lines resets the margin, and scrolling or repainting of the text is passed on to the strip. One
 * line at a time can be marked and centred.
 */
#include "companion/CodeEditor.h"

#include "platform/widgets/Pane.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace companion {

class LineNumbers : public QWidget {
public:
    explicit LineNumbers(CodeEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return QSize(editor_->marginWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintNumbers(event); }

private:
    CodeEditor* editor_;
};

namespace {
// Pixels left free on either side of the numbers.
constexpr int kMarginPadding = 6;
constexpr int kTabColumns = 4;
} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), numbers_(new LineNumbers(this))
{
    setReadOnly(true);
    setLayoutDirection(Qt::LeftToRight);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Measured in the fixed font, so the font has to be set first.
    setTabStopDistance(kTabColumns * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // The page is white, so that the colours of the code read alike on every desktop scheme.
    QPalette page = palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    setPalette(page);
    platform::useLeftToRightParagraphs(this);
    // Comes after setReadOnly, which sets these flags itself. Keyboard selection lets the reader
    // move a caret through the code.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::fitMargin);
    // A non-zero dy means the text scrolled, so the strip's pixels move by the same amount.
    // Otherwise the strip repaints just the rows that changed in the text.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            numbers_->scroll(0, dy);
        else
            numbers_->update(0, rect.y(), numbers_->width(), rect.height());
    });
    // An empty page already has one block, so no count change has set the first margin yet.
    fitMargin();
}

// Room for the digits of the last line number plus padding on both sides. With 120 lines and
// digits 8 pixels wide, that is 2 * 6 + 3 * 8 = 36 pixels.
int CodeEditor::marginWidth() const
{
    const int digits = QString::number(qMax(1, blockCount())).size();
    return 2 * kMarginPadding + digits * fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

void CodeEditor::fitMargin()
{
    setViewportMargins(marginWidth(), 0, 0, 0);
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // The strip sits in contentsRect, outside the viewport, and takes the same width as the
    // margin, so numbers and text don't overlap.
    numbers_->setGeometry(area.left(), area.top(), marginWidth(), area.height());
}

// Walks the blocks from the first visible one, adding up their heights, and stops below the area
// to repaint. The cost therefore depends on what is on screen, not on the length of the file.
void CodeEditor::paintNumbers(QPaintEvent* event)
{
    QPainter painter(numbers_);
    painter.fillRect(event->rect(), QColor(0xee, 0xee, 0xee));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal bottom = top + blockBoundingRect(block).height();
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, int(top), numbers_->width() - kMarginPadding, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

void CodeEditor::markLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(QColor(0xff, 0xf3, 0xb0));
    // Colours the whole width of the page although the cursor selects no text.
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = cursor;
    setExtraSelections({mark});
}

} // namespace companion
