// The floor under start-up: the application object and the main window alone,
// none of the other 35 windows; ends once the main window's first frame is
// painted, as bench_startup does. What this costs over the bare window is the
// main window's own first frame (its fonts, texts and picture), which no
// change to the other windows can take away.
#include "browser/Unit1.h"
#include "shell/Application.h"
#include "shell/Registry.h"

#include "FirstFrame.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    FirstFrame firstFrame;
    shell::registerWindow(new TForm1(0));
    Form1->installEventFilter(&firstFrame);
    return app.exec();
}
