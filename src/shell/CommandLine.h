#pragma once
#include <QStringList>

#include <optional>

class QTextStream;

namespace shell {

// What the command line asks of this run.
struct StartRequest {
    // Answered on the terminal (help, version, the list of tools, the project
    // of a window written by --export N FOLDER, or an error): the program
    // ends with this status and makes no window.
    std::optional<int> exitStatus;
    // --run: the tool the browser is to be stepped to, its exercise opened.
    std::optional<int> tool;
    // --autoquit: the program ends a moment after its first window is shown.
    bool autoquit = false;
};

// The status of a command line that cannot be carried out (an unknown option,
// a stray argument, a tool that is not there, a project that cannot be
// written, which then writes nothing).
constexpr int kUsageError = 2;

// Reads the program's command line before any window exists, without a
// display: answers what needs no window on the terminal, and says what the
// start is to do once the windows are made.
StartRequest readCommandLine(int argc, char** argv);

// The same for the arguments given (the program first), answering on the
// streams given; the application object must exist.
StartRequest readArguments(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Once the 36 windows are made: steps the browser to the tool asked for and
// opens its exercise, and sets the automatic end going. Saying so on err
// where the tool's button opens no exercise.
void carryOut(const StartRequest& request, QTextStream& err);
void carryOut(const StartRequest& request);

} // namespace shell
