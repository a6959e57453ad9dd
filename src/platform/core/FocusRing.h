#pragma once
#include <QColor>

class QWidget;

namespace platform {

// Draws a ring around the control of a window that has the focus, while the
// learner works that window with the keyboard: from a key pressed in it (Tab
// where it has one stop only, Space, an arrow) or from the window being
// opened by a key, until a click in it. The ring lies just outside the
// control, two pixels of black or white, whichever stands out more from the
// colour the control stands on, inside one pixel of the other: on any
// ground, a picture included, one of the two stands out from it by more
// than 3:1.
//
// The first call also gives every other window the program shows (its
// dialogs and boxes, the windows beside the designs) a ring of its own.
void showKeyboardFocus(QWidget* window);

// The two colours of that ring around a control standing on this colour:
// the inner one, which stands out more from it, and the outer one.
struct FocusRingColours {
    QColor inner;
    QColor outer;
};
FocusRingColours focusRingColours(const QColor& ground);

// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace platform
