#pragma once

// What each designed window of the program is and teaches, in English and in
// Arabic, for the project an export writes of it: its files' first comment
// and its README.
namespace exporter {

struct WindowText {
    const char* window;       // "Form3"
    const char* title;        // "the masked edit exercise"
    const char* arabicTitle;  // UTF-8
    const char* teaches;      // a sentence or two
    const char* arabicTeaches;
};

// The window's entry; nullptr for a name that is no designed window.
const WindowText* windowText(const char* window);

} // namespace exporter
