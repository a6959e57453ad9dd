/*
 * Answers the command line and exits with that result, or else creates the windows and runs the
 * event loop.
 */
#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    if (const auto answered = shell::answerCommandLine(argc, argv))
        return *answered;
    Application app(argc, argv);
    // Comes after app because Qt needs its application object before a widget is constructed.
    shell::createWindows(shell::fadeMilliseconds());
    return app.exec();
}
