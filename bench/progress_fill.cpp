// How long the progress exercise's fill of 100001 steps takes on screen,
// against the same loop on a bare progress bar of the same size in a plain
// window. Run it under a real display server (xvfb-run); it prints the
// median of a few runs of each and their ratio.
#include "shell/Application.h"
#include "shell/Registry.h"
#include "shell/Startup.h"
#include "platform/core/Window.h"
#include "event_log.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 11;
constexpr int kFull = 100000;

void waitUntilShown(QWidget* w)
{
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The exercise itself: a click on its button, timed until the bar is full.
// The message that follows is closed as soon as it opens.
double exerciseFill(QWidget* form7)
{
    auto* bar = form7->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    auto* ok = form7->findChild<QPushButton*>(QStringLiteral("Button1"));
    QElapsedTimer clock;
    double ms = 0;
    const auto full = QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        if (v == kFull)
            ms = clock.nsecsElapsed() / 1e6;
    });
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    closer.start();
    bar->setValue(0);
    clock.start();
    ok->click();
    closer.stop();
    QObject::disconnect(full);
    return ms;
}

double bareFill(QProgressBar* bar)
{
    QElapsedTimer clock;
    clock.start();
    bar->setMinimum(0);
    bar->setMaximum(kFull);
    for (int v = bar->minimum(); v <= bar->maximum(); ++v)
        bar->setValue(v);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    shell::createWindows(0);
    QWidget* form7 = nullptr;
    for (QWidget* w : shell::windows())
        if (w->objectName() == QLatin1String("Form7"))
            form7 = w;
    platform::showWindow(form7);
    waitUntilShown(form7);
    openEventLogIfAsked(form7);

    QWidget plain;
    plain.resize(688, 446);
    plain.move(form7->x(), form7->y() + 480);
    auto* bar = new QProgressBar(&plain);
    bar->setGeometry(56, 232, 577, 25);
    bar->setTextVisible(false);
    plain.show();
    waitUntilShown(&plain);

    // Interleaved, so that a busy machine slows both alike.
    std::vector<double> exercise, bare;
    for (int i = 0; i < kRuns; ++i) {
        exercise.push_back(exerciseFill(form7));
        bar->setValue(0);
        QCoreApplication::processEvents();
        bare.push_back(bareFill(bar));
        QCoreApplication::processEvents();
    }

    const double e = median(exercise), b = median(bare);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("exercise fill, median of %d: %.1f ms\n", kRuns, e);
    std::printf("bare bar fill, median of %d: %.1f ms\n", kRuns, b);
    std::printf("ratio exercise / bare: %.2f\n", e / b);
    return 0;
}
