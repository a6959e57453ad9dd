#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    const shell::StartRequest request = shell::readCommandLine(argc, argv);
    if (request.exitStatus)
        return *request.exitStatus;
    Application app(argc, argv);
    shell::createWindows(shell::fadeMilliseconds());
    shell::carryOut(request);
    return app.exec();
}
