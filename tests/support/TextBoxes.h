#pragma once
#include <QFont>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// One text a control shows: where the control lets it lie (its room) and
// where its ink lies, both in the window's coordinates. A memo or pane gives
// one entry per line.
struct TextBox {
    QString name;        // the control's design name, "Memo41:3" for line 3 of a memo
    QWidget* control = nullptr;
    QString text;
    QFont font;
    QRect room;          // where the ink may lie
    QRect frame;         // the rectangle the text is aligned in
    int alignment = 0;   // Qt::Alignment within the frame, as drawn
    Qt::LayoutDirection direction = Qt::LeftToRight; // the control's, which places a line's leading and trailing spaces
    int wrapWidth = 0;   // memo lines: the width a line wraps at; 0 for one-line texts
    bool drawnInFrame = false; // painted by the style in its frame with its alignment (labels, buttons, boxes)
    bool clipsBelow = true; // false where a scroll bar reaches lines below the room
    bool onScreen = true;   // false for a memo line scrolled out of sight
    bool stacked = false;   // a memo's line, stacked under the one before with its leading
    // Measured:
    QRect ink;           // the box around its ink
    QRegion inkPixels;   // the pixels of its ink
    int width = 0;       // the text's advance
    int lines = 1;       // lines it takes (a memo line wider than its memo wraps)
    qreal height = 0;    // the height of those lines
    QStringList faces;   // the faces its glyphs were drawn in
};

enum class Controls {
    Shown,    // the controls on screen now
    Designed, // every control of the design, shown or hidden (a hidden window's have their designed sizes)
};

// The texts of the window's controls, measured in their own fonts as the
// controls draw them. Controls under a picture that covers them whole (the
// picture draws their texts itself) are left out.
QList<TextBox> textBoxes(QWidget* window, Controls which = Controls::Shown);

// Measures a text in a font, aligned in frame as a control draws one line:
// sets ink, width, lines (against wrapWidth) and faces.
void measure(TextBox& box, const QFont& font);

// Whether the ink lies in the room, and how far it runs out (0 when it fits).
int overflow(const TextBox& box);

} // namespace testsupport
