#pragma once
#include "platform/core/LongWork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace testsupport {

// Holds the long work of a control at the first of its steps that `at`
// picks (the step's done and total), its worker waiting there until let go;
// from then on it goes on to its end. Every work of that control goes past
// its moment while this lives.
class HeldWork {
public:
    explicit HeldWork(platform::LongWork* work, std::function<bool(qint64 done, qint64 total)> at = {})
        : work_(work), gate_(std::make_shared<Gate>())
    {
        work_->setMoment(0);
        work_->setStepHook([gate = gate_, at = std::move(at)](qint64 done, qint64 total) {
            std::unique_lock<std::mutex> lock(gate->mutex);
            if (gate->passed || (at && !at(done, total)))
                return;
            gate->held = true;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->passed; });
        });
    }
    ~HeldWork()
    {
        letGo();
        work_->setStepHook({});
        work_->setMoment(platform::LongWork::kMomentMilliseconds);
    }
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

    // Whether the worker has come to the step, within the time given.
    bool waitUntilHeld(int milliseconds = 10000)
    {
        std::unique_lock<std::mutex> lock(gate_->mutex);
        return gate_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return gate_->held; });
    }
    void letGo()
    {
        const std::lock_guard<std::mutex> lock(gate_->mutex);
        gate_->passed = true;
        gate_->changed.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool passed = false;
    };
    platform::LongWork* work_;
    std::shared_ptr<Gate> gate_;
};

// Waits, without turning the loop, until no worker of the work is left: what
// they brought waits in the queue, not yet taken.
inline bool waitForWorkers(const platform::LongWork* work, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (work->working() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    return !work->working();
}

} // namespace testsupport
