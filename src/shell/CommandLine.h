#pragma once
#include <optional>

namespace shell {

// Answers --help and --version on the terminal before any window exists and
// returns the exit status; nullopt when the program is to start. Every other
// argument is left to Qt, as the program itself takes none.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace shell
