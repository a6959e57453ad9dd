// Long work's rules that no one window shows on its own: the last step, the
// work a new start replaces, and the window going while work goes on.
#include "HeldWork.h"
#include "Queued.h"

#include "platform/core/LongWork.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

using platform::LongWork;
using platform::WorkSteps;

class LongWorkTest : public QObject {
    Q_OBJECT
private slots:
    // Past its last step work is done in a moment: Esc no longer stops it,
    // and what it brought is put in place.
    void workPastItsLastStepIsNotStopped()
    {
        QWidget window;
        auto* work = new LongWork(&window, QStringLiteral("Working"));
        testsupport::HeldWork held(work);
        bool taken = false;
        bool stopped = false;
        work->start([&stopped](WorkSteps& steps) -> LongWork::Outcome {
            if (!steps.beginLastStep()) {
                stopped = true;
                return {};
            }
            steps.progressed(1, 1); // held here
            return [] {};
        });
        QVERIFY(held.waitUntilHeld());
        QSignalSpy abandoned(work, &LongWork::abandoned);
        work->cancel();
        QVERIFY(work->busy());
        held.letGo();
        connect(work, &LongWork::busyChanged, this, [&](bool busy) { taken = !busy; });
        QTRY_VERIFY(taken);
        QVERIFY(!stopped);
        QCOMPARE(abandoned.count(), 0);
    }

    // A new start stops the work before it, whose outcome is never put in
    // place and which is not said to be abandoned: the new work goes on.
    void aNewStartReplacesTheWorkBefore()
    {
        QWidget window;
        auto* work = new LongWork(&window, QStringLiteral("Working"));
        QSignalSpy abandoned(work, &LongWork::abandoned);
        std::optional<testsupport::HeldWork> held(std::in_place, work);
        QStringList taken;
        work->start([&taken](WorkSteps& steps) -> LongWork::Outcome {
            steps.progressed(0, 0);
            return [&taken] { taken << QStringLiteral("first"); };
        });
        QVERIFY(held->waitUntilHeld());
        held.reset(); // the first stays held no more
        work->setMoment(0);
        work->start([&taken](WorkSteps&) -> LongWork::Outcome { return [&taken] { taken << QStringLiteral("second"); }; });
        QTRY_VERIFY(!work->busy() && !work->working());
        QVERIFY(testsupport::runQueuedWork());
        QCOMPARE(taken, QStringList({"second"}));
        QCOMPARE(abandoned.count(), 0);
    }

    // A window that goes while its work goes on stops the work and waits
    // for its worker, which clears away what it made; nothing is put in place.
    void theWindowGoingStopsItsWork()
    {
        auto window = std::make_unique<QWidget>();
        auto* work = new LongWork(window.get(), QStringLiteral("Working"));
        work->setMoment(0);
        auto cleared = std::make_shared<std::atomic<bool>>(false);
        auto started = std::make_shared<std::atomic<bool>>(false);
        bool taken = false;
        work->start([cleared, started, &taken](WorkSteps& steps) -> LongWork::Outcome {
            struct Made {
                std::shared_ptr<std::atomic<bool>> cleared;
                ~Made() { *cleared = true; }
            } made{cleared};
            *started = true;
            while (!steps.cancelled())
                QThread::yieldCurrentThread();
            return [&taken] { taken = true; };
        });
        QTRY_VERIFY(*started);
        window.reset();
        QVERIFY(*cleared);
        QVERIFY(testsupport::runQueuedWork());
        QVERIFY(!taken);
    }
};

QTEST_MAIN(LongWorkTest)
#include "tst_longwork.moc"
