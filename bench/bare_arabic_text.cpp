// Not a goal: the bare window of the start-up baseline with one line of
// Arabic text on it, in the face the program's Arabic texts stand in with.
// What this costs over the bare window is what any window that shows Arabic
// text pays: fontconfig's font list, the fonts and the shaping of the text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "FirstFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(688, 446);
    QLabel line(QStringLiteral("شرح الأدوات واحدة بعد الأخرى"), &window);
    line.setFont(QFont(QStringLiteral("Noto Naskh Arabic UI"), 10));
    line.move(20, 20);
    FirstFrame firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    return app.exec();
}
