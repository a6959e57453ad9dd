#include "shell/Application.h"

#include "platform/core/Guard.h"
#include "platform/core/MnemonicStyle.h"
#include "shell/FontList.h"
#include "shell/Registry.h"
#include "shell/StandInFaces.h"
#include "shell/Translations.h"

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
// The faces are chosen as the application object is made, which asks for
// none until a text is laid out: the system's font configuration is read
// meanwhile (see the constructor).
int& listStandInFaces(int& argc)
{
    shell::startListingStandInFaces();
    return argc;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(listStandInFaces(chooseMediaBackend(argc)), argv)
{
    // Only closing the main window ends the program (see the registry's close rule).
    setQuitOnLastWindowClosed(false);
    shell::loadTranslations(this);
    // The faces the designs name are not on a Linux desktop. They are stood
    // in for by the faces that, measured over every designed text (see
    // docs/faces.md), hold the texts best in their designed boxes and keep
    // the dots of the Arabic letters apart at 8 points.
    shell::substituteDesignFaces();
    setStyle(new platform::MnemonicStyle(style()->name()));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tutor.png")));
    // Ties the windows to the launcher, so that docks and task bars match them.
    setDesktopFileName(QStringLiteral("io.github.qorvanto.tutor"));
    // Before the first text is laid out.
    shell::listStandInFacesOnly();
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
