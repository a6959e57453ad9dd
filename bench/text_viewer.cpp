// Loads a text file into the text viewer's memo and shows it once, and prints
// how long that took, from the press to the memo painted.
//   bench_text_viewer ours <file>   the sound and text window itself: the file
//                                   name typed into its edit, its button pressed,
//                                   the reading (on its worker thread past the
//                                   first moment) waited for
//   bench_text_viewer bare <file>   the baseline: QFile::readAll + fromUtf8 +
//                                   setPlainText on a memo of the same size
#include "levels/Unit33.h"
#include "platform/files/TextLoader.h"
#include "shell/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <cstdio>

namespace {
void waitUntilShown(QWidget* w)
{
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}
} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer clock;
    QPlainTextEdit* memo = nullptr;
    double ms = 0;
    if (mode == QLatin1String("ours")) {
        auto* viewer = new TForm33;
        viewer->show();
        waitUntilShown(viewer);
        memo = viewer->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        viewer->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(path);
        auto* load = viewer->findChild<QPushButton*>(QStringLiteral("Button4"));
        auto* loader = viewer->findChild<platform::TextLoader*>();
        clock.start();
        load->click();
        while (loader->busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        memo->repaint();
        ms = clock.nsecsElapsed() / 1e6;
    } else {
        auto* window = new QWidget;
        window->resize(688, 446);
        memo = new QPlainTextEdit(window);
        memo->setGeometry(248, 336, 161, 97);
        window->show();
        waitUntilShown(window);
        clock.start();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        memo->setPlainText(QString::fromUtf8(f.readAll()));
        memo->repaint();
        ms = clock.nsecsElapsed() / 1e6;
    }
    std::printf("loaded and painted in %.1f ms\n", ms);
    return memo->document()->isEmpty() ? 1 : 0;
}
