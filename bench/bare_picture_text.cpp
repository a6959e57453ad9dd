// The baseline of the main window's first frame: a bare Qt program (Qt alone)
// that shows a window of the main window's size with the same 800 x 501
// picture, decoded by Qt's own image reader, and one Arabic line (the main
// window's title line) in the face the program shows its Arabic texts in
// (the program's stand-in, slightly hinted as the program draws), at the same
// size and place. As on the main window, the line lies under the
// picture, which has the texts drawn in: it is laid out and painted all the
// same. bench/run ends it at its first frame with the start-up shim, as it
// ends the program.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "shell/StandInFaces.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 500);
    QLabel line(QStringLiteral("شرح أهم الأدوات في "), &window);
    QFont face(QString::fromLatin1(shell::kArabicStandIn), 24);
    face.setHintingPreference(QFont::PreferVerticalHinting);
    line.setFont(face);
    line.setGeometry(328, 32, 228, 37);
    QLabel picture(&window);
    picture.setGeometry(0, 0, 800, 501);
    picture.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture.setPixmap(QPixmap(QStringLiteral(":/pictures/main.bmp")));
    window.show();
    return app.exec();
}
