#pragma once
// Quits the loop after the watched window has painted its first frame; the
// frame reaches the screen before the queued quit runs.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};
