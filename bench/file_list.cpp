// Times the file list on one folder: reading the names (each file's
// extended attribute included), sorting them and showing the list, as the
// file browser does when the learner opens that folder.
// Then, with the list shown, how long a key press takes to be answered.
// usage: file_list FOLDER [REPEATS]   prints the medians in milliseconds
#include "platform/files/FileList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: file_list FOLDER [REPEATS]\n";
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 1;

    std::vector<double> times, answers;
    qsizetype count = 0;
    for (int i = 0; i < repeats; ++i) {
        QDir::setCurrent(QDir::rootPath()); // the list starts elsewhere, as after start-up
        platform::FileList list;
        list.resize(153, 57);
        list.show();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        list.setDirectory(folder);
        // A big folder is read while the window goes on.
        while (list.reading())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        list.repaint();
        QApplication::processEvents();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        count = list.names().size();

        // The learner presses the down arrow as soon as the list is there: the
        // time until the press is handled and the list drawn again.
        QElapsedTimer answer;
        answer.start();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &down);
        list.repaint();
        QApplication::processEvents();
        answers.push_back(double(answer.nsecsElapsed()) / 1e6);
    }
    std::sort(answers.begin(), answers.end());
    std::sort(times.begin(), times.end());
    out << "names: " << count << "  read, sort and show: " << times[times.size() / 2] << " ms (median of " << repeats
        << ")\n";
    out << "a key press answered in " << answers[answers.size() / 2] << " ms (median)\n";
    return 0;
}
