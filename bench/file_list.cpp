// Times the file list on one folder: reading the names (each file's
// extended attribute included), sorting them and showing the list, as the
// file browser does when the learner opens that folder.
// usage: file_list FOLDER [REPEATS]   prints the median in milliseconds
#include "platform/FileList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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

    std::vector<double> times;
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
        list.repaint();
        QApplication::processEvents();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        count = list.names().size();
    }
    std::sort(times.begin(), times.end());
    out << "names: " << count << "  read, sort and show: " << times[times.size() / 2] << " ms (median of " << repeats
        << ")\n";
    return 0;
}
