#include "platform/core/LongWork.h"

#include "platform/core/Guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QShortcut>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

namespace {

// How often a bar shown takes the work's progress.
constexpr int kProgressMilliseconds = 100;
// The bar's scale.
constexpr int kBarSteps = 1000;

// The threads of long work: its own, so that work never waits behind other
// work (a big copy beside a text being read), however few the cores.
QThreadPool* workers()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(32);
        return p;
    }();
    return pool;
}

// What work brought that is not put in place (big pictures among it) is let
// go of on a worker thread: giving back a gigabyte takes the system some
// tens of milliseconds.
void letGoElsewhere(LongWork::Outcome outcome)
{
    if (outcome)
        workers()->start([outcome = std::move(outcome)]() mutable { outcome = nullptr; });
}

} // namespace

struct WorkSteps::Run {
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::shared_ptr<const std::function<void(qint64, qint64)>> hook;

    std::mutex mutex;
    std::condition_variable ended;
    bool pastLastStep = false;
    bool finished = false;
    // Once finished: what the work brought, or how it failed.
    LongWork::Outcome outcome;
    std::exception_ptr failure;
};

bool WorkSteps::cancelled() const
{
    return run_->cancelled->load(std::memory_order_relaxed);
}

void WorkSteps::checkCancelled() const
{
    if (cancelled())
        throw WorkCancelled();
}

std::shared_ptr<const std::atomic<bool>> WorkSteps::cancelFlag() const
{
    return run_->cancelled;
}

void WorkSteps::progressed(qint64 done, qint64 total)
{
    run_->total.store(total, std::memory_order_relaxed);
    run_->done.store(done, std::memory_order_relaxed);
    if (run_->hook)
        (*run_->hook)(done, total);
}

bool WorkSteps::beginLastStep()
{
    const std::lock_guard<std::mutex> lock(run_->mutex);
    if (cancelled())
        return false;
    run_->pastLastStep = true;
    return true;
}

LongWork::LongWork(QWidget* over, QString what, int barHeight)
    : QObject(over), over_(over), what_(std::move(what)), barHeight_(barHeight)
{
    progress_.setTimerType(Qt::PreciseTimer);
    progress_.setSingleShot(true);
    connect(&progress_, &QTimer::timeout, this, &LongWork::showBar);
}

LongWork::~LongWork()
{
    // The window is going: the work stops, and nothing is said.
    stop();
    std::unique_lock<std::mutex> lock(workersMutex_);
    workersEnded_.wait(lock, [this] { return workers_ == 0; });
}

void LongWork::setStepHook(std::function<void(qint64, qint64)> hook)
{
    stepHook_ = hook ? std::make_shared<const std::function<void(qint64, qint64)>>(std::move(hook)) : nullptr;
}

void LongWork::start(Work work)
{
    stop();
    sinceStart_.start();
    auto run = std::make_shared<Run>();
    run->hook = stepHook_;
    current_ = run;
    ++workers_;
    workers()->start([this, run, work = std::move(work)]() mutable {
        Outcome outcome;
        std::exception_ptr failure;
        try {
            WorkSteps steps(run.get());
            outcome = work(steps);
        } catch (...) {
            failure = std::current_exception();
        }
        // What the work holds (a copy's unfinished file) goes before it is
        // said to be done.
        work = nullptr;
        {
            const std::lock_guard<std::mutex> lock(run->mutex);
            if (*run->cancelled)
                std::swap(outcome, run->outcome); // never taken: let go of below, here
            else
                run->outcome = std::move(outcome);
            run->failure = failure;
            run->finished = true;
        }
        run->ended.notify_all();
        outcome = nullptr;
        QMetaObject::invokeMethod(this, [this, run] { workDone(run); }, Qt::QueuedConnection);
        const std::lock_guard<std::mutex> lock(workersMutex_);
        --workers_;
        workersEnded_.notify_all();
    });

    // Within the moment the handler waits, as if the work were done in place.
    if (moment_ > 0) {
        std::unique_lock<std::mutex> lock(run->mutex);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(moment_);
        if (run->ended.wait_until(lock, deadline, [&] { return run->finished; })) {
            current_.reset();
            const Outcome outcome = std::exchange(run->outcome, nullptr);
            const std::exception_ptr failure = run->failure;
            lock.unlock();
            if (failure)
                std::rethrow_exception(failure);
            if (outcome)
                outcome();
            return;
        }
    }

    // The window goes on meanwhile.
    goesOn_ = true;
    if (!cancelKey_ && over_) {
        cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), over_->window());
        // Beside other long work of the window, Esc stops one, then the other.
        connect(cancelKey_, &QShortcut::activated, this, &LongWork::cancel);
        connect(cancelKey_, &QShortcut::activatedAmbiguously, this, &LongWork::cancel);
    }
    if (cancelKey_)
        cancelKey_->setEnabled(true);
    progress_.start(std::max<int>(0, kProgressAfterMilliseconds - int(sinceStart_.elapsed())));
    emit busyChanged(true);
}

void LongWork::workDone(const std::shared_ptr<Run>& run)
{
    if (run == current_) {
        Outcome outcome;
        std::exception_ptr failure;
        {
            const std::lock_guard<std::mutex> lock(run->mutex);
            outcome = std::exchange(run->outcome, nullptr);
            failure = run->failure;
        }
        current_.reset();
        endBusy();
        if (failure) {
            emit abandoned();
            runGuarded([&] { std::rethrow_exception(failure); });
        } else if (outcome) {
            runGuarded(outcome);
        }
    }
    emit workerEnded();
}

void LongWork::cancel()
{
    if (!current_)
        return;
    {
        const std::lock_guard<std::mutex> lock(current_->mutex);
        if (current_->pastLastStep)
            return; // done in a moment, and taken then
    }
    stop();
    emit abandoned();
}

void LongWork::stop()
{
    const std::shared_ptr<Run> run = std::exchange(current_, nullptr);
    if (!run)
        return;
    {
        const std::lock_guard<std::mutex> lock(run->mutex);
        *run->cancelled = true;
        letGoElsewhere(std::exchange(run->outcome, nullptr));
    }
    endBusy();
}

void LongWork::endBusy()
{
    progress_.stop();
    if (bar_)
        bar_->hide();
    if (cancelKey_)
        cancelKey_->setEnabled(false);
    if (std::exchange(goesOn_, false))
        emit busyChanged(false);
}

void LongWork::showBar()
{
    if (!current_ || !over_)
        return;
    if (!bar_) {
        // Made for the first long work: most runs never have one. Laid over
        // the control, beside it rather than in it, so that a click on the
        // bar does not reach the control (a button it covers).
        QWidget* parent = over_->parentWidget() ? over_->parentWidget() : over_.data();
        bar_ = new QProgressBar(parent);
        bar_->setObjectName(over_->objectName() + QStringLiteral("Progress"));
        bar_->setTextVisible(false);
        bar_->setAccessibleName(tr("%1; Esc stops it").arg(what_));
        bar_->setToolTip(bar_->accessibleName());
        over_->installEventFilter(this);
    }
    const qint64 total = current_->total.load(std::memory_order_relaxed);
    if (total > 0) {
        bar_->setRange(0, kBarSteps);
        bar_->setValue(int(kBarSteps * std::clamp<qint64>(current_->done.load(std::memory_order_relaxed), 0, total) / total));
    } else {
        bar_->setRange(0, 0); // busy, with no measure of how far
    }
    placeBar();
    bar_->show();
    bar_->raise();
    progress_.start(kProgressMilliseconds);
}

void LongWork::placeBar()
{
    if (!bar_ || !over_)
        return;
    QRect place = over_->parentWidget() ? over_->geometry() : over_->rect();
    if (barHeight_ > 0 && barHeight_ < place.height())
        place.setTop(place.bottom() - barHeight_ + 1);
    bar_->setGeometry(place);
}

bool LongWork::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == over_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeBar();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
