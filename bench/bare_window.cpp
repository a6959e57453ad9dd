// The start-up baseline: a bare Qt program (Qt alone) that shows one empty
// window of the main window's size. bench/run ends it at its first frame with
// the start-up shim, as it ends the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 500);
    window.show();
    return app.exec();
}
