#pragma once

namespace companion {

// Gives the program's windows the keys and the menu of the five windows
// beside the designs: Ctrl+F on the main window finds a tool, F9 opens the
// event log, F12 the code of the window, Ctrl+Shift+I the property panel,
// F1 the help page; the keyboard's menu key opens a menu of these with their
// keys in every window, as a right click on the main window's background
// does. Each of the five is made when first opened. Called once the windows
// of the registry exist.
void install();

} // namespace companion
