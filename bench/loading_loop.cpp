// How long one press of the loading screen's "load the data" button keeps the
// program busy: the whole progress run, with the window on screen, up to the
// closing message (answered at once); and, in turn with it, the same bare loop
// on a plain progress bar and memo of the same sizes in a plain window. Run it
// with a display, or with QT_QPA_PLATFORM=offscreen. Argument: the number of
// presses (default 10).
#include "levels/Unit24.h"
#include "platform/core/Window.h"
#include "event_log.h"
#include "shell/Application.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLast = 100000;

void waitUntilShown(QWidget* w)
{
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

// The loop as a bare program would write it: the same steps, the same four
// lines at the same positions, the same message box at the end.
void bareLoop(QProgressBar* bar, QPlainTextEdit* memo)
{
    static const std::pair<int, const char*> kLines[] = {
        {9000, "  جاري إختراق جهازك"},
        {20000, " ...تم تنزيل 9 فيروسات والباقي على الطريق"},
        {62500, "سوف تشاهد الفرق عند إعادة التشغيل"},
        {80000, "هاكر يزرن طزمراني 0000000000"},
    };
    bar->setMinimum(0);
    bar->setMaximum(kLast);
    for (int v = bar->minimum(); v <= bar->maximum(); ++v) {
        bar->setValue(v);
        const int position = bar->value();
        if (position == kLast) {
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("bench"),
                            QStringLiteral("ياخي عنجد مافي أحلى من الفيروسات يلي بتوقف الهارد عن العمل "),
                            QMessageBox::Ok, bar->window());
            box.exec();
        } else {
            for (const auto& line : kLines)
                if (line.first == position)
                    memo->appendPlainText(QString::fromUtf8(line.second));
        }
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    shell::createWindows(0);
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    platform::showWindow(Form24);
    waitUntilShown(Form24);
    openEventLogIfAsked(Form24);
    auto* load = Form24->findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* ourBar = Form24->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    auto* ourMemo = Form24->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));

    QWidget plain;
    plain.resize(Form24->size());
    plain.move(Form24->x(), Form24->y() + 40);
    auto* bar = new QProgressBar(&plain);
    bar->setGeometry(ourBar->geometry());
    bar->setTextVisible(ourBar->isTextVisible());
    auto* memo = new QPlainTextEdit(&plain);
    memo->setGeometry(ourMemo->geometry());
    plain.show();
    waitUntilShown(&plain);

    // The closing message is the only modal box; answer it as soon as it shows.
    qint64 messageAt = 0;
    QElapsedTimer clock;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messageAt = clock.nsecsElapsed();
            box->accept();
        }
    });
    answer.start();

    // In turn, so that a busy machine slows both alike.
    std::vector<double> ours, bare;
    for (int i = 0; i < presses; ++i) {
        platform::showWindow(Form24);
        clock.start();
        load->click();
        ours.push_back(messageAt / 1e6);
        QCoreApplication::processEvents();

        plain.raise();
        plain.activateWindow();
        clock.start();
        bareLoop(bar, memo);
        bare.push_back(messageAt / 1e6);
        QCoreApplication::processEvents();
    }
    std::printf("loading screen, median of %d presses: %.1f ms (press to closing message)\n", presses, median(ours));
    std::printf("bare loop, median of %d runs: %.1f ms\n", presses, median(bare));
    return 0;
}
