#include "TextBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace testsupport {

namespace {

// 1048576 pixels stands for no limit: far beyond a real window, yet small enough that the sums
// made with it stay within an int.
constexpr int kUnbounded = 1 << 20;

// The window must be an ancestor of the control, or the control itself, for mapTo to work. A label
// at (10, 20) in a group box at (100, 50) has its corner (0, 0) moved to (110, 70); the size is
// kept.
QRect inWindow(const QWidget* control, const QRect& r, const QWidget* window)
{
    return QRect(control->mapTo(window, r.topLeft()), r.size());
}

// A control's text without its mnemonic marks, as a button draws it.
QString withoutMnemonics(QString text)
{
    // "Save && &Exit" becomes "Save & Exit": the first mark of the pair goes, the step passes over
    // the second, and the single mark before the E goes too.
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // "&&" leaves one "&", skipped by the next step
    return text;
}

// Fills in what is known before measuring. The ink, width, line count and faces come from measure,
// and addMemo also sets the wrapping and clipping fields in between.
TextBox boxOf(QWidget* control, const QString& name, const QString& text, const QRect& room, const QRect& frame,
              int alignment)
{
    TextBox box;
    box.name = name;
    box.control = control;
    box.text = text;
    box.font = control->font();
    box.room = room;
    box.frame = frame;
    box.alignment = alignment;
    box.direction = control->layoutDirection();
    // Drawn by the style's item text painter in its frame (labels, buttons, boxes, a combo box's current text).
    box.drawnInFrame = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)
                       || qobject_cast<QComboBox*>(control) || qobject_cast<QGroupBox*>(control);
    return box;
}

void addLabel(QList<TextBox>& out, QLabel* label, QWidget* window)
{
    // A wrapped label is left out because measure paints framed text with Qt::TextSingleLine,
    // which would not reproduce its lines.
    if (label->text().isEmpty() || label->wordWrap())
        return;
    const QRect r = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(),
                                                                  label->margin()));
    // A label sets its text's direction by the text's first letter.
    const int align = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()))
                      | (label->text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    // The room is the label's whole rectangle, but the frame lies inside its margin, so ink may
    // enter the margin without counting as overflow unless measure narrows the room to the frame.
    TextBox box = boxOf(label, label->objectName(), label->text(), inWindow(label, label->rect(), window),
                        inWindow(label, r, window), align);
    measure(box, box.font);
    // A label that paints its own background covers its whole box.
    if (label->autoFillBackground()) {
        // Must follow measure, which replaces both ink fields and may have narrowed the room.
        box.inkPixels |= box.room;
        box.ink = box.inkPixels.boundingRect();
    }
    out << box;
}

void addButton(QList<TextBox>& out, QAbstractButton* button, QWidget* window)
{
    const QString text = withoutMnemonics(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    QRect frame;
    QRect room;
    int align = Qt::AlignVCenter;
    if (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) {
        auto* push = qobject_cast<QPushButton*>(button);
        // A style may reserve space for the default-button ring, which makes the contents
        // rectangle asked for below smaller.
        if (push && push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        // Tool buttons use a fixed inset instead of a style rectangle: one of 24 by 22 pixels gets
        // a frame of 18 by 16 at (3, 3) and a room of 22 by 20 at (1, 1).
        frame = push ? button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                     : button->rect().adjusted(3, 3, -3, -3);
        // Inside the button's bevel.
        room = button->rect().adjusted(1, 1, -1, -1);
        align |= Qt::AlignHCenter;
    } else {
        // A button of any other kind that is not a radio button is treated as a check box. Its
        // text starts beside the indicator, so the side depends on the layout direction.
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        frame = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                &option, button);
        room = button->rect();
        align = int(QStyle::visualAlignment(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter));
    }
    TextBox box = boxOf(button, button->objectName(), text, inWindow(button, room, window),
                        inWindow(button, frame, window), align);
    measure(box, box.font);
    out << box;
}

void addLineEdit(QList<TextBox>& out, QLineEdit* edit, QWidget* window)
{
    // The text as shown, so an edit that hides its input is measured by its mask characters.
    const QString text = edit->displayText();
    if (text.isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    // Without a frame the line width must be zero, or the style would take a border off the
    // contents.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    // The line edit's own margins: two pixels on either side, one above and below.
    const QRect frame = contents.adjusted(2, 1, -2, -1);
    const bool rtl = text.isRightToLeft();
    int align = int(edit->alignment());
    // Qt::AlignLeading has the same value as Qt::AlignLeft, so a left-aligned edit holding Arabic
    // text becomes right-aligned here, while its vertical alignment is kept. An edit set to the
    // right or centre stays as it is.
    if (align & Qt::AlignLeading || !(align & Qt::AlignHorizontal_Mask))
        align = (align & ~Qt::AlignHorizontal_Mask) | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    TextBox box = boxOf(edit, edit->objectName(), text, inWindow(edit, contents, window), inWindow(edit, frame, window),
                        align);
    measure(box, box.font);
    out << box;
}

// The width a memo's lines wrap at: its viewport less the document's margins.
int wrapWidthOf(QAbstractScrollArea* memo, QTextDocument* document, bool wraps)
{
    // Zero tells measure not to wrap.
    if (!wraps)
        return 0;
    int viewport = memo->viewport()->width();
    if (!memo->isVisible()) {
        // Not laid out yet: the frame and an always-shown scroll bar come off.
        viewport = memo->width() - 2 * memo->frameWidth();
        if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            viewport -= memo->verticalScrollBar()->sizeHint().width();
    }
    // A hidden memo 200 wide with a frame of 1, a fixed scroll bar of 16 and a document margin of
    // 4 wraps at 200 - 2 - 16 - 8 = 174.
    return viewport - int(2 * document->documentMargin());
}

// The ink of a text painted alone on a picture whose top left corner lies at
// origin: the pixels the glyphs cover at least a quarter of, which a reader
// sees. (A glyph's outline box is larger, by up to a pixel on every side,
// where antialiasing grazes the rows around it.)
QRegion inkOf(const QImage& picture, QPoint origin)
{
    QList<QRect> runs;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] < 64)
                continue;
            const int start = x;
            while (x < picture.width() && row[x] >= 64)
                ++x;
            runs << QRect(start, y, x - start, 1).translated(origin);
        }
    }
    QRegion ink;
    ink.setRects(runs.constData(), int(runs.size()));
    return ink;
}

// The ink of a block as its memo has laid it out, in its own formats (a
// heading's size, a bold word), the block's layout placed at `at`.
QRegion laidOutInk(QTextLayout* layout, QPointF at)
{
    const QRectF bounds = layout->boundingRect();
    const int pad = 8;
    QImage picture(bounds.size().toSize() + QSize(2 * pad, 2 * pad) + QSize(1, 1), QImage::Format_Alpha8);
    picture.fill(0);
    QPainter painter(&picture);
    layout->draw(&painter, QPointF(pad, pad) - bounds.topLeft() - layout->position());
    painter.end();
    return inkOf(picture, (at + bounds.topLeft()).toPoint() - QPoint(pad, pad));
}

// Where each block of a memo starts, from the top of its document, as the
// memo has laid it out; empty where it has not laid it out yet.
QList<qreal> laidOutBlockTops(QTextDocument* document)
{
    QList<qreal> tops;
    auto* plain = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    qreal top = document->documentMargin(); // a plain memo's first block starts below its margin
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.layout() || block.layout()->lineCount() == 0)
            return {};
        // A plain memo stacks its blocks one under the other; a rich one places each.
        tops << (plain ? top : block.layout()->position().y() + block.layout()->lineAt(0).y());
        top += document->documentLayout()->blockBoundingRect(block).height();
    }
    return tops;
}

void addMemo(QList<TextBox>& out, QAbstractScrollArea* memo, QTextDocument* document, bool wraps, QWidget* window)
{
    const int margin = int(document->documentMargin());
    QRect viewport = memo->isVisible() ? memo->viewport()->geometry()
                                       : memo->rect().adjusted(memo->frameWidth(), memo->frameWidth(),
                                                               -memo->frameWidth(), -memo->frameWidth());
    viewport = inWindow(memo, viewport, window);
    const bool scrolls = memo->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int wrapWidth = wrapWidthOf(memo, document, wraps);
    const QTextOption option = document->defaultTextOption();
    // The memo's own places for its lines where it has laid them out (a
    // line mixing scripts is as tall as its tallest face); else the lines
    // stacked as the memo stacks them, each with its leading.
    const QList<qreal> laidOut = memo->isVisible() ? laidOutBlockTops(document) : QList<qreal>();
    const int scrolled = memo->isVisible() ? memo->verticalScrollBar()->value() : 0;
    const bool plain = qobject_cast<QPlainTextEdit*>(memo) != nullptr;
    qreal top = margin;
    int number = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!laidOut.isEmpty())
            top = laidOut.at(number);
        ++number;
        const QString text = block.text();
        QRect room = viewport;
        if (scrolls)
            room.setBottom(kUnbounded);
        const int align = option.alignment() & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
        // A plain memo scrolls by whole blocks, a rich one by pixels.
        const qreal shownTop = top - (plain ? 0 : scrolled);
        const int y = viewport.top() + int(std::floor(shownTop));
        TextBox box = boxOf(memo, QStringLiteral("%1:%2").arg(memo->objectName()).arg(number), text, room,
                            QRect(viewport.left() + margin, y, viewport.width() - 2 * margin, kUnbounded),
                            align | Qt::AlignTop);
        box.wrapWidth = wrapWidth;
        box.stacked = true;
        box.clipsBelow = !scrolls;
        box.onScreen = y < viewport.bottom();
        measure(box, box.font);
        if (!laidOut.isEmpty()) {
            // The block drawn as the memo draws it: a plain memo's block at
            // its top, a rich one's at its place in the document.
            const QPointF at = plain ? QPointF(viewport.left(), y) : QPointF(viewport.topLeft()) + block.layout()->position()
                                                                       - QPointF(memo->horizontalScrollBar()->value(), scrolled);
            box.inkPixels = laidOutInk(block.layout(), at);
            box.ink = box.inkPixels.boundingRect();
        }
        top += box.height;
        if (!text.isEmpty())
            out << box;
    }
}

void addComboBox(QList<TextBox>& out, QComboBox* combo, QWidget* window)
{
    if (combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style may place the text field differently in an editable combo box, so this is set
    // before the field is asked for.
    option.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                       combo);
    TextBox box = boxOf(combo, combo->objectName(), combo->currentText(), inWindow(combo, field, window),
                        inWindow(combo, field.adjusted(1, 0, -1, 0), window),
                        int(QStyle::visualAlignment(combo->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)));
    measure(box, box.font);
    out << box;
}

void addGroupBox(QList<TextBox>& out, QGroupBox* group, QWidget* window)
{
    if (group->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    // The style works out this rectangle from the title and alignment in the option, so both are
    // set first. The text is then centred in it, whatever the group's own alignment.
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    TextBox box = boxOf(group, group->objectName(), withoutMnemonics(group->title()),
                        inWindow(group, group->rect(), window), inWindow(group, label, window),
                        Qt::AlignHCenter | Qt::AlignVCenter);
    measure(box, box.font);
    out << box;
}

void addListItems(QList<TextBox>& out, QListWidget* list, QWidget* window)
{
    const QRect viewport = inWindow(list, list->viewport()->geometry(), window);
    for (int i = 0; i < list->count(); ++i) {
        // visualItemRect counts from the viewport's corner: with the viewport at (12, 40) in the
        // window, an item at (0, 18) lands at (12, 58).
        const QRect item = list->visualItemRect(list->item(i)).translated(viewport.topLeft());
        // Stopping here relies on the items running downwards in row order.
        if (item.top() >= viewport.bottom())
            break;
        if (item.bottom() < viewport.top())
            continue; // scrolled out of sight above
        // The room has no bottom, so a last row that is only partly in view is not reported as cut
        // off.
        TextBox box = boxOf(list, QStringLiteral("%1:%2").arg(list->objectName()).arg(i + 1), list->item(i)->text(),
                            QRect(viewport.left(), viewport.top(), viewport.width(), kUnbounded),
                            item.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter);
        measure(box, box.font);
        out << box;
    }
}

// Whether a picture placed above the control in its parent covers it whole,
// as the main window's picture covers the labels whose texts it draws itself.
bool underAPicture(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return false;
    const QObjectList& siblings = parent->children();
    // Qt keeps siblings in stacking order, the topmost last, so only those after the control can
    // cover it. isVisibleTo also works while the window itself is not shown. A picture that leaves
    // even one pixel column of the control free does not count.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(control)) + 1; i < siblings.size(); ++i) {
        auto* picture = qobject_cast<const QLabel*>(siblings[i]);
        if (picture && picture->isVisibleTo(parent) && !picture->pixmap().isNull()
            && picture->geometry().contains(control->geometry()))
            return true;
    }
    return false;
}

bool taken(const QWidget* control, const QWidget* window, Controls which)
{
    if (control->rect().isEmpty() || underAPicture(control))
        return false;
    // Designed takes hidden controls as well; otherwise a control must be one that shows when its
    // window does.
    return which == Controls::Designed || control->isVisibleTo(window);
}

} // namespace

void measure(TextBox& box, const QFont& font)
{
    QTextLayout layout(box.text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(box.wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal height = 0;
    qreal width = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(box.stacked);
        line.setLineWidth(box.wrapWidth > 0 ? box.wrapWidth : kUnbounded);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.horizontalAdvance());
        ++lines;
    }
    layout.endLayout();

    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (!faces.contains(run.rawFont().familyName()))
            faces << run.rawFont().familyName();
    const int w = int(std::ceil(width));
    const int h = int(std::ceil(height));

    // The text painted as its control paints it, on a picture with room
    // around it for ink that runs past its frame.
    const int pad = QFontMetrics(font).height() + 4;
    QImage picture;
    QPoint origin; // where the picture's top left corner lies in the window
    if (box.drawnInFrame) {
        // Laid out and aligned in its frame by the painter, as the style
        // draws a label's, button's or box's text; clipped to the frame
        // where its lines are taller or wider than the frame.
        const QRect frame(pad, pad, box.frame.width(), box.frame.height());
        picture = QImage(frame.size() + QSize(2 * pad, 2 * pad), QImage::Format_Alpha8);
        picture.fill(0);
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setLayoutDirection(box.direction);
        const int flags = box.alignment | Qt::TextSingleLine | Qt::TextDontClip;
        painter.drawText(frame, flags, box.text);
        if (!QRectF(frame).contains(painter.boundingRect(QRectF(frame), flags, box.text)))
            box.room &= box.frame;
        origin = box.frame.topLeft() - QPoint(pad, pad);
    } else {
        // One line of an edit, memo or list, at its line's place.
        picture = QImage(w + 2 * pad, h + 2 * pad, QImage::Format_Alpha8);
        picture.fill(0);
        QPainter painter(&picture);
        for (const QGlyphRun& run : layout.glyphRuns())
            painter.drawGlyphRun(QPointF(pad, pad), run);
        int x = box.frame.left();
        if (box.alignment & Qt::AlignRight)
            x = box.frame.right() + 1 - w;
        else if (box.alignment & Qt::AlignHCenter)
            x = box.frame.left() + (box.frame.width() - w) / 2;
        int y = box.frame.top();
        if (box.alignment & Qt::AlignVCenter)
            y = box.frame.top() + (box.frame.height() - h) / 2;
        origin = QPoint(x - pad, y - pad);
    }
    box.inkPixels = inkOf(picture, origin);
    box.ink = box.inkPixels.boundingRect();
    box.width = w;
    box.lines = std::max(lines, 1);
    box.height = height;
    box.faces = faces;
}

int overflow(const TextBox& box)
{
    if (box.ink.isEmpty())
        return 0;
    const QRect& r = box.room;
    // The largest excess on one side, not a sum: a room from 10 to 109 with ink from 12 to 113
    // gives 4. The bottom counts only where the text is clipped there.
    return std::max({0, r.left() - box.ink.left(), box.ink.right() - r.right(), r.top() - box.ink.top(),
                     box.clipsBelow ? box.ink.bottom() - r.bottom() : 0});
}

QList<TextBox> textBoxes(QWidget* window, Controls which)
{
    QList<TextBox> out;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // findChildren also goes into child windows, such as dialogs or a combo box's list, and
        // their controls are left out here.
        if (control->window() != window || !taken(control, window, which))
            continue;
        if (auto* label = qobject_cast<QLabel*>(control))
            addLabel(out, label, window);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            addButton(out, button, window);
        else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // The inner edit of an editable combo box is passed over, as addComboBox already takes
            // its text.
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                addLineEdit(out, edit, window);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            addMemo(out, memo, memo->document(), memo->lineWrapMode() != QPlainTextEdit::NoWrap, window);
        else if (auto* rich = qobject_cast<QTextEdit*>(control))
            addMemo(out, rich, rich->document(), rich->lineWrapMode() != QTextEdit::NoWrap, window);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            addComboBox(out, combo, window);
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            addGroupBox(out, group, window);
        else if (auto* list = qobject_cast<QListWidget*>(control))
            addListItems(out, list, window);
    }
    return out;
}

} // namespace testsupport
