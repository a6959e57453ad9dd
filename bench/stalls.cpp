// How long an operation the learner starts holds the window: a timer of 10 ms
// runs beside it, and the longest gap between two of its ticks, from the
// press until the operation is done, is how long the window could not answer.
//
//   bench_stalls text FILE [ESC_MS]   the sound and text window: the name typed,
//                                     its view button pressed, until the memo
//                                     holds the text and is painted; with ESC_MS,
//                                     Esc is pressed that long after the button
//   bench_stalls picture FILE [ESC_MS]  the image control opening a picture, as the
//                                     picture exercises do, until it is painted
//   bench_stalls folder DIR [ESC_MS]  the file list reading a folder and showing it
//   bench_stalls copy FROM TO [ESC_MS]  the file operations window's copy band
//
// Prints one line: "done in T ms, longest gap G ms, progress at P ms, peak M MB"
// (progress only where the window shows one; with ESC_MS, "cancelled in C ms"
// from the key to the window as it was before, and whether it was: the memo's
// text, the image still empty, the list's names, the destination's folder;
// for the work on a worker thread, until that worker has ended).
#include "levels/Unit28.h"
#include "levels/Unit33.h"
#include "platform/files/FileList.h"
#include "platform/files/TextLoader.h"
#include "platform/pictures/ImageControl.h"
#include "platform/core/Error.h"
#include "platform/core/LongWork.h"
#include "shell/Application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

void waitUntilShown(QWidget* w)
{
    w->show();
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

// Runs `start` from the event loop with the 10 ms timer beside it, and turns
// the loop until `done` says the operation has ended. `watch` is called at
// every tick, with the time since the press.
struct Watch {
    QElapsedTimer sincePress;
    QElapsedTimer sinceTick;
    double longestGap = 0;
    double total = 0;
    // The text of an error box the operation showed, which is closed at once.
    QString refusal;

    void run(const std::function<void()>& start, const std::function<bool()>& done,
             const std::function<void(double)>& watch = {})
    {
        QTimer tick;
        tick.setInterval(10);
        tick.setTimerType(Qt::PreciseTimer);
        auto noteGap = [this] {
            const double gap = sinceTick.nsecsElapsed() / 1e6;
            longestGap = std::max(longestGap, gap);
            sinceTick.restart();
        };
        QObject::connect(&tick, &QTimer::timeout, [&] {
            noteGap();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusal = box->text();
                box->reject();
            }
            if (watch)
                watch(sincePress.nsecsElapsed() / 1e6);
        });
        bool started = false;
        QTimer::singleShot(0, [&] {
            sincePress.start();
            sinceTick.start();
            tick.start();
            try {
                start();
            } catch (const platform::Error& e) {
                refusal = e.text();
            }
            started = true;
        });
        while (!started || !done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        noteGap();
        total = sincePress.nsecsElapsed() / 1e6;
    }
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// An operation that failed says so, with the error's text.
int report(const Watch& watch)
{
    if (watch.refusal.isEmpty())
        return 0;
    std::printf("refused: %s\n", qPrintable(watch.refusal));
    return 1;
}

int text(const QString& path, double escAt)
{
    auto* viewer = new TForm33;
    waitUntilShown(viewer);
    viewer->activateWindow();
    auto* memo = viewer->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* button = viewer->findChild<QPushButton*>(QStringLiteral("Button4"));
    auto* loader = viewer->findChild<platform::TextLoader*>();
    auto* bar = viewer->findChild<QProgressBar*>(QStringLiteral("TextProgress"));
    viewer->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(path);
    const QString before = QStringLiteral("the memo's text before the load\n");
    memo->setPlainText(before);
    memo->repaint();

    double progressAt = -1, escPressed = -1, cancelled = -1;
    Watch watch;
    watch.run([&] { button->click(); },
              [&] { return !loader->busy(); },
              [&](double now) {
                  if (progressAt < 0 && bar->isVisible())
                      progressAt = now;
                  if (escAt >= 0 && escPressed < 0 && now >= escAt) {
                      escPressed = now;
                      // As a key of the keyboard comes: its shortcut first.
                      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : viewer, Qt::Key_Escape);
                      if (!loader->busy())
                          cancelled = watch.sincePress.nsecsElapsed() / 1e6 - escPressed;
                  }
              });
    if (escPressed >= 0 && cancelled < 0)
        cancelled = watch.total - escPressed;
    memo->repaint();
    std::printf("done in %.1f ms, longest gap %.1f ms", watch.total, watch.longestGap);
    if (progressAt >= 0)
        std::printf(", progress at %.1f ms", progressAt);
    if (escPressed >= 0)
        std::printf(", cancelled in %.1f ms (%s)", cancelled,
                    memo->toPlainText() == before ? "memo as before" : "memo changed");
    std::printf(", peak %.1f MB, %d lines\n", peakMegabytes(), memo->blockCount());
    return report(watch);
}

// Long work of the program's (a picture opened, a copy, a folder read), in
// a shown window: started by `start`, watched until it is done, its bar's
// first showing noted; with `escAt` (ms after the press), Esc pressed then,
// and how long until the work's worker has ended and `asBefore` holds.
int longWork(QWidget* window, platform::LongWork* work, const std::function<void()>& start,
             const std::function<bool()>& asBefore, double escAt, const std::function<QString()>& more = {})
{
    waitUntilShown(window);
    window->activateWindow();
    double progressAt = -1, escPressed = -1;
    Watch watch;
    watch.run(start, [&] { return !work->busy() && (escPressed < 0 || !work->working()); },
              [&](double now) {
                  if (progressAt < 0 && work->bar() && work->bar()->isVisible())
                      progressAt = now;
                  if (escAt >= 0 && escPressed < 0 && now >= escAt && work->busy()) {
                      escPressed = now;
                      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
                  }
              });
    std::printf("done in %.1f ms, longest gap %.1f ms", watch.total, watch.longestGap);
    if (progressAt >= 0)
        std::printf(", progress at %.1f ms", progressAt);
    if (escPressed >= 0)
        std::printf(", cancelled in %.1f ms (%s)", watch.total - escPressed, asBefore() ? "as before" : "changed");
    std::printf(", peak %.1f MB%s\n", peakMegabytes(), more ? qPrintable(more()) : "");
    return report(watch);
}

int picture(const QString& path, double escAt)
{
    platform::ImageControl control;
    control.resize(305, 345); // the image window's control
    return longWork(&control, control.opening(), [&] { control.loadFromFile(path, [&] { control.repaint(); }); },
                    [&] { return control.picture().isEmpty(); }, escAt);
}

int folder(const QString& path, double escAt)
{
    platform::FileList list;
    list.resize(153, 57); // the file browser's list
    const QStringList before = list.names();
    return longWork(
        &list, list.readingWork(),
        [&] {
            list.setDirectory(path, [&] { list.repaint(); });
        },
        [&] { return list.names() == before; }, escAt, [&] { return QStringLiteral(", %1 names").arg(list.names().size()); });
}

int copy(const QString& from, const QString& to, double escAt)
{
    auto* window = new TForm28;
    window->findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(from);
    window->findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(to);
    auto* button = window->findChild<QPushButton*>(QStringLiteral("Button5"));
    // As before: no destination, and nothing else made beside it.
    const QDir folder = QFileInfo(to).absoluteDir();
    const QStringList beside = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return longWork(window, window->findChild<platform::LongWork*>(), [&] { button->click(); },
                    [&] {
                        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                               == beside;
                    },
                    escAt);
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("text"))
        return text(args[2], args.size() > 3 ? args[3].toDouble() : -1);
    const auto escAt = [&](int at) { return args.size() > at ? args[at].toDouble() : -1; };
    if (args.size() >= 3 && args[1] == QLatin1String("picture"))
        return picture(args[2], escAt(3));
    if (args.size() >= 3 && args[1] == QLatin1String("folder"))
        return folder(args[2], escAt(3));
    if (args.size() >= 4 && args[1] == QLatin1String("copy"))
        return copy(args[2], args[3], escAt(4));
    std::fprintf(stderr, "usage: bench_stalls text FILE [ESC_MS] | picture FILE [ESC_MS] | folder DIR [ESC_MS]"
                         " | copy FROM TO [ESC_MS]\n");
    return 2;
}
