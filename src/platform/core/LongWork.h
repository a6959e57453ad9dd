#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QProgressBar;
class QShortcut;
class QWidget;

namespace platform {

// Thrown by work on a worker thread that stops because it is no longer wanted.
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// What work on a worker thread sees of the one who started it: whether it is
// still wanted, and where it tells how far it has come.
class WorkSteps {
public:
    // Once the work is no longer wanted it stops at its next step, leaving
    // nothing behind.
    bool cancelled() const;
    // Throws WorkCancelled once the work is no longer wanted.
    void checkCancelled() const;
    // The flag itself, for a reader that looks at it on its own.
    std::shared_ptr<const std::atomic<bool>> cancelFlag() const;
    // `done` of `total` (bytes, names, ...), shown on the bar; a total of 0
    // has no measure, and the bar shows only that the work goes on.
    void progressed(qint64 done, qint64 total);
    // The work's last step, which cannot be undone (a copy renamed into
    // place): false when it was cancelled first, and it then stops; once
    // true, a cancel no longer stops it, and it is taken when it ends.
    bool beginLastStep();

private:
    friend class LongWork;
    struct Run;
    explicit WorkSteps(Run* run) : run_(run) {}
    Run* run_;
};

// Work a handler starts that may take longer than a window may be held (a
// picture opened, a big copy, a big folder read): it runs on a worker
// thread, and what it brings is put in place on the window's thread.
//
// Within a moment from its start the handler waits for it, the window taking
// no input, as if the work were done in place: its outcome is put in place,
// or its error (platform::Error) thrown, before start() returns. Longer work
// goes on while the window does: Esc in the window stops it, leaving
// everything as it was; from kProgressAfterMilliseconds after the start a
// bar over the control it is for shows how far it has come; its outcome is
// put in place when it comes, and an error is shown in the error box. A new
// start stops the work before it.
class LongWork : public QObject {
    Q_OBJECT
public:
    // How long start() may hold the window before it lets the window go on.
    static constexpr int kMomentMilliseconds = 25;
    // How long after the start work still under way shows its bar.
    static constexpr int kProgressAfterMilliseconds = 100;

    // What the work brought, run on the window's thread to put it in place.
    using Outcome = std::function<void()>;
    // The work, run on a worker thread.
    using Work = std::function<Outcome(WorkSteps& steps)>;

    // The bar lies over `over`, along its foot `barHeight` pixels high, or
    // over the whole of it (0); `what` names the work for the bar's tip and
    // for screen readers ("Opening the picture").
    LongWork(QWidget* over, QString what, int barHeight = 0);
    // Stops the work under way and waits for its worker, which clears away
    // what it made.
    ~LongWork() override;

    void start(Work work);
    // Stops the work under way, if any, unless it is past its last step:
    // nothing it did stays. Esc calls it.
    void cancel();
    // Work was started and has not yet been put in place, failed or been stopped.
    bool busy() const { return current_ != nullptr; }
    // Some worker is still at it: the work under way, or one stopped that is
    // still clearing away what it made.
    bool working() const { return workers_ > 0; }

    // 0: all work goes on past its start, however soon it is done.
    int moment() const { return moment_; }
    void setMoment(int milliseconds) { moment_ = milliseconds; }
    // Called on the worker thread at each step the work tells of, before it
    // goes on: a test holds the work at a known point with it.
    void setStepHook(std::function<void(qint64 done, qint64 total)> hook);

    // The bar, once the first long work has made it.
    QProgressBar* bar() const { return bar_; }

signals:
    // Work goes on past its start (true), or has ended however it ended (false).
    void busyChanged(bool busy);
    // Work that went on past its start ended without its outcome: stopped
    // by cancel() or Esc, or failed (its error shown).
    void abandoned();
    // A worker has ended, what a stopped one made cleared away.
    void workerEnded();

private:
    using Run = WorkSteps::Run;
    void workDone(const std::shared_ptr<Run>& run);
    // Ends the state of the work under way; says so if it went on past its start.
    void endBusy();
    void stop();
    void showBar();
    void placeBar();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> over_;
    QString what_;
    int barHeight_;
    int moment_ = kMomentMilliseconds;
    std::shared_ptr<Run> current_;
    bool goesOn_ = false;
    QElapsedTimer sinceStart_;
    QTimer progress_;
    QProgressBar* bar_ = nullptr;
    QShortcut* cancelKey_ = nullptr;
    std::shared_ptr<const std::function<void(qint64, qint64)>> stepHook_;
    // The workers still running; the destructor waits for them.
    std::atomic<int> workers_{0};
    std::mutex workersMutex_;
    std::condition_variable workersEnded_;
};

} // namespace platform
