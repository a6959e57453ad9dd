#pragma once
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

} // namespace testsupport

// A test program's main: the application object as the program makes it,
// then every window created as at start-up (no fade), then the test class.
#define TUTOR_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        shell::createWindows(0);                                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
