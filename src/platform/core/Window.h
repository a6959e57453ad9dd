#pragma once

#include <Qt>

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace platform {

// Gives a top-level window the frame, place and colour its design holds in
// these dynamic properties of its .ui file:
//   border      "toolWindow" (fixed size, title and close box) or "sizeable"
//   designLeft, designTop  the designed screen position of the frame
//   outerWidth, outerHeight  the whole window's size, for sizeable windows
//   colour      a colour name ("clActiveCaption", "clRed", "#rrggbb")
//   createdDisabled  true for a window whose design disables it
// and the desktop's keys: Enter presses the focused push button, Tab leaves a
// memo; the keyboard's focus shows as a ring that stands out from the window.
void applyWindowDesign(QWidget* window);

// A check box or radio button made after its window's design was applied
// (an item added to a radio group) takes a click anywhere inside it, as the
// design's own do.
void takeClicksInside(QAbstractButton* box);

// The way the program's language reads, as its translation says (Arabic:
// right to left; left to right where no translation is loaded).
Qt::LayoutDirection languageDirection();
// Lays a dialog or box out the way the program's language reads, and every
// window it opens in turn (a question, a warning, a menu): their texts are in
// that language. The designed windows and their menus keep left to right.
void readInLanguageDirection(QWidget* dialog);

// The design's Show: visible, in front of the program's other windows, active.
void showWindow(QWidget* window);
// The design's Hide.
void hideWindow(QWidget* window);
// A move between windows: shows the target and hides the window the move
// starts from. Nothing else changes; both keep all their state. Handlers
// differ in which of the two they do first, which the learner cannot see.
enum class MoveOrder { ShowFirst, HideFirst };
void navigate(QWidget* from, QWidget* to, MoveOrder order = MoveOrder::ShowFirst);

// The fade-in of a window: opacity from 0 to 1 over the given time. The window
// paints while it fades but takes no input; the call returns when it is done.
// With no time the window is shown at once, and the call returns once its
// first frame is painted, as after a fade it is on the screen.
void fadeIn(QWidget* window, int milliseconds);

// Runs work once, when the window is first shown, before its first frame; at
// once if it is already on screen. The program makes every window at start-up
// and most of them are opened later or never: work that only matters on
// screen, such as fitting labels to their texts (which loads and shapes their
// fonts), waits until then.
void whenFirstShown(QWidget* window, std::function<void()> work);
// Sizes a label to its text as a label that sizes itself does, with room
// around the text for the parts of its letters that reach past the line
// (marks above, dots and tails below, a first letter's swash), which would
// otherwise be cut off. Its left and top edges stay; a label whose design
// sets the dynamic property keepsRightEdge (a right-to-left line aligned
// under another at its right end) keeps its right edge instead.
void fitLabel(QLabel* label);
// Moves the line of a transparent label of fixed size up or down so that its
// glyphs, which a face may set lower or higher in its line than the designs'
// face did, lie inside the label's designed box where they fit its height;
// the label's rectangle reaches out to the moved line.
void placeLineInside(QLabel* label);
// Fits the labels of the window to their texts, as fitLabel does, once the
// window is first shown: every label, or only those `which` accepts.
void fitLabelsWhenShown(QWidget* window, std::function<bool(const QLabel*)> which = {});

} // namespace platform
