#pragma once

#include <functional>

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
// and the desktop's keys: Enter presses the focused push button, Tab leaves a memo.
void applyWindowDesign(QWidget* window);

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
void fadeIn(QWidget* window, int milliseconds);

// Runs work once, when the window is first shown, before its first frame; at
// once if it is already on screen. The program makes every window at start-up
// and most of them are opened later or never: work that only matters on
// screen, such as fitting labels to their texts (which loads and shapes their
// fonts), waits until then.
void whenFirstShown(QWidget* window, std::function<void()> work);
// Fits the labels of the window to their texts, as labels that size themselves
// do, once the window is first shown; their left and top edges stay. Every
// label, or only those `which` accepts.
void fitLabelsWhenShown(QWidget* window, std::function<bool(const QLabel*)> which = {});

} // namespace platform
