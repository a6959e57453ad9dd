// Start-up as the program does it, without the fade: the application object,
// the 36 windows, the loop; ends once the main window's first frame is painted.
#include "browser/Unit1.h"
#include "shell/Application.h"
#include "shell/Startup.h"

#include "FirstFrame.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    FirstFrame firstFrame;
    shell::createWindows(0);
    Form1->installEventFilter(&firstFrame);
    return app.exec();
}
