// Loads a text file into a plain-text memo and shows it once.
//   bench_text_viewer ours <file>   the text viewer's way: our reader, then the memo
//   bench_text_viewer bare <file>   the baseline: QFile::readAll + fromUtf8 + setPlainText
#include "platform/TextFile.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QPlainTextEdit memo;
    memo.resize(161, 97);
    if (mode == QLatin1String("ours")) {
        memo.setPlainText(platform::readTextFile(path));
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        memo.setPlainText(QString::fromUtf8(f.readAll()));
    }
    memo.show();
    app.processEvents();
    return memo.document()->isEmpty() ? 1 : 0;
}
