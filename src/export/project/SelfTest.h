#pragma once
#include <QStringList>

class QWidget;

// The check the program's own tests make of an exported window: what the
// window shows, then a few steps a learner takes in it, then what it shows
// after them. Nothing here is needed to run the window.
namespace selftest {

// Runs the steps on a window that is shown, one after the other:
//   click:Button1     clicks a button, or triggers a menu item, of that name
//   text:Edit1=4827   types the text, key by key, over all the control of that name holds
//   key:Edit1=Up      presses one key (as QKeySequence names it) in the control
// Each message box or dialog a step opens is written down and closed as its
// Cancel or Escape closes it. Returns the window's controls as they were before
// the first step, then each step with the boxes it opened, then the controls
// again; a line "error: ..." where a step names no control of the window.
QStringList run(QWidget* window, const QStringList& steps);

// One line for the window, then one for each of its controls and menu items
// in name order: its name, its class, whether it is hidden or disabled, its
// place and size, its font and colours, and its text or value.
QStringList describe(QWidget* window);

} // namespace selftest
