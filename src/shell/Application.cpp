#include "shell/Application.h"

#include "platform/Guard.h"
#include "shell/Registry.h"

#include <QIcon>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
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
