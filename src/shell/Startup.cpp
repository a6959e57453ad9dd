#include "shell/Startup.h"

#include "shell/FontList.h"
#include "shell/Registry.h"
#include "companion/Companion.h"
#include "browser/Unit1.h"
#include "exercises/Unit2.h"
#include "exercises/Unit3.h"
#include "exercises/Unit4.h"
#include "exercises/Unit5.h"
#include "exercises/Unit6.h"
#include "exercises/Unit7.h"
#include "exercises/Unit8.h"
#include "exercises/Unit9.h"
#include "exercises/Unit10.h"
#include "exercises/Unit11.h"
#include "exercises/Unit12.h"
#include "shell/Unit13.h"
#include "exercises/Unit14.h"
#include "exercises/Unit15.h"
#include "exercises/Unit16.h"
#include "exercises/Unit17.h"
#include "browser/Unit18.h"
#include "levels/Unit19.h"
#include "levels/Unit20.h"
#include "exercises/Unit21.h"
#include "levels/Unit22.h"
#include "levels/Unit23.h"
#include "levels/Unit24.h"
#include "levels/Unit25.h"
#include "levels/Unit26.h"
#include "levels/Unit28.h"
#include "levels/Unit29.h"
#include "levels/Unit30.h"
#include "levels/Unit31.h"
#include "levels/Unit32.h"
#include "levels/Unit33.h"
#include "levels/Unit34.h"
#include "exercises/Unit35.h"
#include "exercises/Unit36.h"
#include "exercises/Unit37.h"

#include <QApplication>
#include <QTimer>
#include <QtGlobal>

namespace shell {

int fadeMilliseconds()
{
    // The start-up benchmark (bench/run) times the frame after the fade
    // without waiting two seconds for it; nothing else sets this.
    if (!qEnvironmentVariableIsEmpty("QORVANTO_TUTOR_BENCH_NO_FADE"))
        return 0;
    // Reached when the variable is unset or holds an empty text. Any other value, even "0", has
    // already turned the fade off above.
    return 2000;
}

void createWindows(int fadeMs)
{
    // The main window fades in from its own creation handler, before any other window exists.
    shell::registerWindow(new TForm1(fadeMs));
    shell::registerWindow(new TForm2);
    shell::registerWindow(new TForm3);
    shell::registerWindow(new TForm4);
    shell::registerWindow(new TForm5);
    shell::registerWindow(new TForm6);
    shell::registerWindow(new TForm7);
    shell::registerWindow(new TForm8);
    shell::registerWindow(new TForm9);
    shell::registerWindow(new TForm10);
    shell::registerWindow(new TForm11);
    shell::registerWindow(new TForm12);
    shell::registerWindow(new TForm13);
    shell::registerWindow(new TForm14);
    shell::registerWindow(new TForm15);
    shell::registerWindow(new TForm16);
    shell::registerWindow(new TForm17);
    shell::registerWindow(new TForm18);
    shell::registerWindow(new TForm19);
    shell::registerWindow(new TForm20);
    shell::registerWindow(new TForm21);
    shell::registerWindow(new TForm22);
    shell::registerWindow(new TForm23);
    shell::registerWindow(new TForm24);
    shell::registerWindow(new TForm25);
    shell::registerWindow(new TForm26);
    shell::registerWindow(new TForm28);
    shell::registerWindow(new TForm29);
    shell::registerWindow(new TForm30);
    shell::registerWindow(new TForm31);
    shell::registerWindow(new TForm32);
    shell::registerWindow(new TForm33);
    shell::registerWindow(new TForm34);
    shell::registerWindow(new TForm35);
    shell::registerWindow(new TForm36);
    shell::registerWindow(new TForm37);
    // Its picture was decoded meanwhile on a thread of its own.
    Form18->waitForPicture();
    companion::install();
    // The windows are made with the stand-in faces alone; every installed
    // face is listed once the loop runs, before the learner's first action.
    QTimer::singleShot(0, qApp, &shell::listEveryFace);
}

} // namespace shell
