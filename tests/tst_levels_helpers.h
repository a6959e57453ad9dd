#pragma once
// Helpers shared by the tests of the level windows.
#include "platform/core/Window.h"
#include "shell/Registry.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

namespace levelstest {

inline QWidget* window(const QString& name)
{
    for (QWidget* w : shell::windows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

template <class T>
T* control(const QString& windowName, const QString& name)
{
    QWidget* w = window(windowName);
    return w ? w->findChild<T*>(name) : nullptr;
}

inline QStringList visibleWindows()
{
    QStringList names;
    for (QWidget* w : shell::windows())
        if (w->isVisible())
            names.append(w->objectName());
    names.sort();
    return names;
}

// Leaves the named window alone on screen, as navigation would.
inline void showAlone(const QString& name)
{
    for (QWidget* w : shell::windows())
        w->hide();
    platform::showWindow(window(name));
}

// Types text one character at a time, any script (QTest::keyClicks only knows Latin-1).
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

} // namespace levelstest
