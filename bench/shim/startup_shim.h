#pragma once
// The Qt side of the start-up shim: what it asks of Qt once it has been called.
#include <string>

namespace startup_shim {

// Waits until the X server has handled every request sent so far.
void syncWithWindowSystem();

// "window 'TITLE' (OBJECT NAME) WxH, region WxH+X+Y": the window a backing
// store flushes and the bounds of the flushed region.
std::string describeFlush(void* backingStore, const void* region, void* window);

// Saves the window as the X server shows it, as a PNG file.
bool saveWindow(void* backingStore, void* window, const char* path);

} // namespace startup_shim
