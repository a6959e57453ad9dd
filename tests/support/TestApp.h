#pragma once
#include "shell/Application.h"
#include "shell/Startup.h"

#include <QTest>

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
