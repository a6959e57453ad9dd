// The input a long handler leaves waiting is thrown away; the rest of the queue is not.
#include "platform/core/Input.h"

#include "Queued.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class PendingInput : public QObject {
    Q_OBJECT

private slots:
    // Each row names one kind of waiting input; any name other than "click" and "key" falls to the
    // close box branch.
    void onlyTheLearnersInputIsDropped_data()
    {
        QTest::addColumn<QString>("queued");
        QTest::newRow("click") << "click";
        QTest::newRow("key") << "key";
        QTest::newRow("close box") << "close box";
    }
    void onlyTheLearnersInputIsDropped()
    {
        QFETCH(QString, queued);
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &QPushButton::clicked);

        if (queued == QLatin1String("click")) {
            testsupport::queueClick(button);
        } else if (queued == QLatin1String("key")) {
            // A Space press and release click a button once both are delivered, so the click count
            // below shows whether the two events were dropped.
            button->setFocus();
            QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
            QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        } else {
            testsupport::queueCloseBox(&window);
        }
        // Work of the program's own that waits in the same queue goes through.
        bool ran = false;
        QMetaObject::invokeMethod(&window, [&ran] { ran = true; }, Qt::QueuedConnection);

        // Everything is queued before the discard and the queue is run after it, so whatever
        // survives is delivered before the checks.
        platform::discardPendingInput();
        QCoreApplication::processEvents();

        // The same checks serve all rows: a surviving click or key would raise the count, a
        // surviving close would hide the window.
        QCOMPARE(clicks.size(), 0);
        QVERIFY(window.isVisible());
        QVERIFY(ran);
    }
};

QTEST_MAIN(PendingInput)
#include "tst_input.moc"
