#pragma once
#include "Panel.h"
#include "shell/Application.h"
#include "shell/Registry.h"
#include "shell/Startup.h"

#include <QTest>
#include <QWidget>

namespace testsupport {

// A window of the registry by its instance name ("Form4"); a test cannot go
// on without the window it asks for.
inline QWidget* window(const QString& name)
{
    for (QWidget* w : shell::windows())
        if (w->objectName() == name)
            return w;
    qFatal("no window %s", qPrintable(name));
}

// Leaves one window of the registry visible and active, as a move to it does.
inline void showOnly(QWidget* target)
{
    for (QWidget* w : shell::windows())
        if (w != target)
            w->hide();
    target->show();
    target->activateWindow();
    QCoreApplication::processEvents();
}

inline void showOnly(const QString& name)
{
    showOnly(window(name));
}

} // namespace testsupport

// A test program's main: the application object as the program makes it,
// then every window created as at start-up (no fade), then the test class;
// with TUTOR_TEST_PROPERTY_PANEL set, the property panel open throughout
// (see Panel.h).
#define TUTOR_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        shell::createWindows(0);                                                                   \
        testsupport::openPanelWhenAsked();                                                         \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
