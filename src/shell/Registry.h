#pragma once
#include <QList>

class QWidget;

namespace shell {

// The windows of the program in creation order, Form1 first.
const QList<QWidget*>& windows();
// Adds a created window to the registry and gives it the close rule:
// closing the main window ends the program; closing any other window hides
// it, and if that leaves no window of the program visible the main window
// is shown again, so the program never runs on unreachable.
void registerWindow(QWidget* window);
void destroyWindows();

} // namespace shell
