#pragma once
// The windows beside the designed ones that tests over every window of the
// program go through: the four beside the designs, each opened by its key,
// and the dialogs and boxes a learner meets, each opened by a button of a
// designed window; in the desktop's light scheme and in a dark one.
#include "Modal.h"
#include "Schemes.h"
#include "TestApp.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace testsupport {

// The desktop's scheme, light (the style's own) or dark, as a change of the
// desktop's theme brings it.
inline void useScheme(bool dark)
{
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A window beside the designs by its name ("EventLog"), once it is made.
inline QWidget* besideTheDesigns(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

inline QWidget* besideTheDesigns(const char* name)
{
    return besideTheDesigns(QString::fromLatin1(name));
}

// Opens a window beside the designs by its key on the main window, as the
// learner does; null where it does not come up.
inline QWidget* openBesideTheDesigns(const QString& name, int key, int modifiers)
{
    QWidget* main = window(QStringLiteral("Form1"));
    showOnly(main);
    if (!QTest::qWaitForWindowActive(main))
        return nullptr;
    QTest::keyClick(main->focusWidget() ? main->focusWidget() : main, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget* opened = besideTheDesigns(name);
    return opened && QTest::qWaitForWindowActive(opened) ? opened : nullptr;
}

// Opens a dialog or box by a button of a designed window, as the learner
// does, hands it to `look` once it is on screen, then cancels it; gives how
// many came up.
inline int lookIntoDialog(const QString& form, const QString& button, const std::function<void(QWidget*)>& look)
{
    QWidget* designed = window(form);
    showOnly(designed);
    if (!QTest::qWaitForWindowActive(designed))
        return 0;
    const QList<Modal> seen = withModals([&] { designed->findChild<QPushButton*>(button)->click(); },
                                         [&](QWidget* modal) {
                                             if (QTest::qWaitForWindowActive(modal))
                                                 look(modal);
                                             reject(modal);
                                         });
    return int(seen.size());
}

// The rows of a test over the four windows beside the designs, in both
// schemes: name, key, modifiers, dark.
inline void besideTheDesignsInBothSchemes()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("dark");
    const struct {
        const char* name;
        int key;
        int modifiers;
    } windows[] = {{"FindTool", Qt::Key_F, Qt::ControlModifier},
                   {"EventLog", Qt::Key_F9, 0},
                   {"CodeViewer", Qt::Key_F12, 0},
                   {"Help", Qt::Key_F1, 0}};
    for (bool dark : {false, true})
        for (const auto& w : windows)
            QTest::newRow(qPrintable(QLatin1String(w.name) + (dark ? QStringLiteral(", dark") : QString())))
                << QString::fromLatin1(w.name) << w.key << w.modifiers << dark;
}

// The rows of a test over the dialogs and boxes, in both schemes: form,
// button, dark.
inline void dialogsInBothSchemes()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("dark");
    const struct {
        const char* what;
        const char* form;
        const char* button;
    } dialogs[] = {{"open picture dialog", "Form4", "Button1"},
                   {"colour dialog", "Form12", "Button1"},
                   {"font dialog", "Form21", "Button4"},
                   {"message box", "Form4", "Button2"},
                   {"error box", "Form33", "Button4"}}; // the design's file name, which no folder here has
    for (bool dark : {false, true})
        for (const auto& d : dialogs)
            QTest::newRow(qPrintable(QLatin1String(d.what) + (dark ? QStringLiteral(", dark") : QString())))
                << QString::fromLatin1(d.form) << QString::fromLatin1(d.button) << dark;
}

} // namespace testsupport
