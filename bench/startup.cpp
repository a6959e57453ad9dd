// Start-up as the program does it, without the fade: the application object,
// the 36 windows, the loop; ends once the main window's first frame is painted.
#include "browser/Unit1.h"
#include "shell/Application.h"
#include "shell/Startup.h"

#include <QEvent>
#include <QTimer>

namespace {
// Quits the loop after the watched window has painted its first frame; the
// frame reaches the screen before the queued quit runs.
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
} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    FirstFrame firstFrame;
    shell::createWindows(0);
    Form1->installEventFilter(&firstFrame);
    return app.exec();
}
