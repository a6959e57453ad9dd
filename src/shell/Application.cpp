#include "shell/Application.h"

#include "platform/Guard.h"
#include "shell/Registry.h"

#include <QIcon>

namespace {
// Qt's FFmpeg media back end of this Qt version crashes on play on a machine
// without a sound card; the GStreamer one plays silently there. Chosen before
// the application object exists, as the media library reads it once.
int& chooseMediaBackend(int& argc)
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    return argc;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(chooseMediaBackend(argc), argv)
{
    // Only closing the main window ends the program (see the registry's close rule).
    setQuitOnLastWindowClosed(false);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tutor.png")));
}

Application::~Application()
{
    shell::destroyWindows();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    platform::runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
