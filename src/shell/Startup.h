#pragma once

namespace shell {

// Creates the 36 windows in registry order, exactly as the program does at
// start-up; the main window's fade-in lasts the given time (0: none).
void createWindows(int fadeMilliseconds);

// The fade-in time the main window's creation uses.
int fadeMilliseconds();

} // namespace shell
