#include "shell/Application.h"

#include "platform/core/Guard.h"
#include "shell/Registry.h"

#include <QFont>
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
// The faces the designs name are not on a Linux desktop. For Latin text the
// desktop's usual sans face stands in; for Arabic, whose automatic fallback is
// a face about a quarter wider than the designs were drawn for, a narrower
// interface face, so that the designed labels and buttons hold their texts.
const char* const kDesignFaces[] = {"MS Sans Serif", "Old Antic Bold", "PT Bold Stars", "ParkAvenue BT", "Cameron"};
const QStringList kStandIns = {QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic UI")};

void substituteDesignFaces()
{
    for (const char* face : kDesignFaces)
        QFont::insertSubstitutions(QLatin1String(face), kStandIns);
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(chooseMediaBackend(argc), argv)
{
    // Only closing the main window ends the program (see the registry's close rule).
    setQuitOnLastWindowClosed(false);
    substituteDesignFaces();
    setWindowIcon(QIcon(QStringLiteral(":/icons/tutor.png")));
    // Ties the windows to the launcher, so that docks and task bars match them.
    setDesktopFileName(QStringLiteral("io.github.qorvanto.tutor"));
}

Application::~Application()
{
    shell::destroyWindows();
}

// Handlers bound to signals are guarded where they are connected. This is the
// last resort for an error raised in a control's own event handler, which no
// connection guards (the folder list opens the chosen folder on Enter in its
// key handler, and a folder removed meanwhile cannot be read): it reaches the
// error box rather than ending the program. By then it has crossed Qt's
// dispatch, which Qt does not unwind (the address sanitizer finds a weak
// pointer of Qt's left behind for each such error), so such handlers are
// better guarded where they start.
bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    platform::runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
