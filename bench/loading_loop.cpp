// How long one press of the loading screen's "load the data" button keeps the
// program busy: the whole progress run, with the window on screen, up to the
// closing message (answered at once). Run it with a display, or with
// QT_QPA_PLATFORM=offscreen. Argument: the number of presses (default 10).
#include "levels/Unit24.h"
#include "platform/Window.h"
#include "shell/Application.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    shell::createWindows(0);
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    platform::showWindow(Form24);
    QApplication::processEvents();
    auto* load = Form24->findChild<QPushButton*>(QStringLiteral("Button1"));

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

    std::vector<double> loopMs;
    for (int i = 0; i < presses; ++i) {
        clock.start();
        load->click();
        loopMs.push_back(messageAt / 1e6);
    }
    std::sort(loopMs.begin(), loopMs.end());
    std::printf("presses %d: time from the press to the closing message, ms: min %.1f median %.1f max %.1f\n",
                presses, loopMs.front(), loopMs[loopMs.size() / 2], loopMs.back());
    return 0;
}
