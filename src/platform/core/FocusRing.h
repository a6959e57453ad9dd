#pragma once
#include <QColor>

class QPalette;
class QWidget;

namespace platform {

// Draws a ring around the control of the window that has the keyboard's
// focus (reached by Tab or the arrow keys, as the style shows focus): two
// pixels wide, just outside the control, in a colour that stands out from the
// window's own by at least 3:1, taken from the palette the window has at the
// time, so that it follows the desktop's scheme, a dark one too.
void showKeyboardFocus(QWidget* window);

// The colour of that ring on a window of this palette: the desktop's
// highlight where it stands out enough from the window's colour, else the
// window's text colour, else black or white, whichever stands out more.
QColor focusRingColour(const QPalette& windowPalette);

// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace platform
