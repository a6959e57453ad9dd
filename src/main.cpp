#include "shell/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    shell::createWindows(shell::fadeMilliseconds());
    return app.exec();
}
