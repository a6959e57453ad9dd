#pragma once
#include <optional>

namespace shell {

// Answers --help and --version on the terminal, and writes the project of a
// window for --export N FOLDER (exit status 0; 2 and nothing written when it
// cannot), before any window exists, and returns the exit status; nullopt
// when the program is to start. Every other argument is left to Qt.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace shell
