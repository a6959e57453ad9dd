// The floor under start-up: the application object and the main window alone,
// none of the other 35 windows; ends once the main window's first frame is
// painted, as bench_startup does. What this costs over the bare window is the
// main window's own first frame (its fonts, texts and picture), which no
// change to the other windows can take away.
#include "browser/Unit1.h"
#include "shell/Application.h"
#include "shell/Registry.h"

#include <QEvent>
#include <QTimer>

namespace {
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
    shell::registerWindow(new TForm1(0));
    Form1->installEventFilter(&firstFrame);
    return app.exec();
}
