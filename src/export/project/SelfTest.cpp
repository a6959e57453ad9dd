/*
 * Drives a window through scripted steps and records its state as lines of text that can be
 * compared. run takes a description, performs each step by sending events straight to the named
 * control, lets the event queue settle, and takes a second description. A modal dialog blocks the
 * step that opened it, so a timer running beside the steps records and closes it. Tabs separate
 * the fields of a line, which is why control texts are escaped first.
 */
#include "SelfTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMetaProperty>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace selftest {

namespace {

// The properties that hold what a control shows, in the order they are written.
const char* const kShown[] = {"windowTitle",  "text",       "plainText", "title",    "currentText",
                              "currentIndex", "currentRow", "value",     "position", "checked"};

QString escaped(QString text)
{
    // The backslash goes first: done later, it would double the backslashes that the other
    // replacements add, and a line break would come out as two backslashes and an n.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return text;
}

QString properties(const QObject* object)
{
    QStringList shown;
    const QMetaObject* meta = object->metaObject();
    for (const char* name : kShown) {
        const int index = meta->indexOfProperty(name);
        if (index < 0)
            continue;
        // An ordinary push button has the checked property too, but it means something only where
        // the control is checkable.
        if (qstrcmp(name, "checked") == 0 && !object->property("checkable").toBool())
            continue;
        // Every widget inherits windowTitle, so it is written for real windows only; the type test
        // comes before the cast because actions pass through here as well.
        if (qstrcmp(name, "windowTitle") == 0
            && !(object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()))
            continue;
        shown << QLatin1String(name) + QLatin1Char('=') + escaped(meta->property(index).read(object).toString());
    }
    return shown.join(QLatin1Char('\t'));
}

QString line(const QWidget* w)
{
    const QRect place = w->geometry();
    // Each arg call fills the lowest markers still open, so the calls must follow the numbering.
    // The control's own text goes in with the last call, so a %1 typed by a user stays as it is.
    return QStringLiteral("%1\t%2\t%3%4\t%5,%6 %7x%8\t%9 %10pt\t%11 %12\t%13")
        .arg(w->objectName(), QLatin1String(w->metaObject()->className()),
             w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
             w->isEnabled() ? QString() : QStringLiteral(" disabled"))
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(w->font().family())
        .arg(w->font().pointSize())
        .arg(w->palette().color(w->backgroundRole()).name(), w->palette().color(w->foregroundRole()).name(),
             properties(w));
}

QString line(const QAction* action)
{
    return QStringLiteral("%1\tQAction\t%2\t%3")
        .arg(action->objectName(), action->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
             properties(action));
}

bool named(const QObject* object)
{
    // Qt gives its internal helper widgets names that begin with qt_, such as a scroll area's
    // viewport.
    return !object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_"));
}

QObject* control(QWidget* window, const QString& name)
{
    if (QWidget* w = window->findChild<QWidget*>(name))
        return w;
    return window->findChild<QAction*>(name);
}

void press(QObject* target, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QCoreApplication::sendEvent(target, &up);
}

// Runs one step; false when it names no control it can act on.
bool runStep(QWidget* window, const QString& step)
{
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    // Only the first colon and the first equals sign divide a step: text:Edit1=a=b gives the name
    // Edit1 and the value a=b.
    const QString rest = step.section(QLatin1Char(':'), 1);
    const QString name = rest.section(QLatin1Char('='), 0, 0);
    const QString value = rest.section(QLatin1Char('='), 1);
    QObject* target = control(window, name);
    if (!target)
        return false;
    if (verb == QLatin1String("click")) {
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->click();
        else if (auto* action = qobject_cast<QAction*>(target))
            action->trigger();
        else
            return false;
        return true;
    }
    if (verb == QLatin1String("text")) {
        // Over what the control holds, as a learner who selects it all first.
        QObject* edit = target;
        if (auto* box = qobject_cast<QComboBox*>(target); box && box->lineEdit())
            edit = box->lineEdit();
        // Called by name because line edits and text edits share the slot but no common class that
        // declares it. The first key then replaces the selection; with an empty value no key
        // follows and the old text stays.
        QMetaObject::invokeMethod(edit, "selectAll");
        for (const QChar c : value)
            press(target, c.unicode() < 0x80 ? c.toUpper().unicode() : 0, QString(c));
        return true;
    }
    if (verb == QLatin1String("key")) {
        const QKeySequence key = QKeySequence::fromString(value);
        if (key.isEmpty())
            return false;
        press(target, key[0].key(), QString());
        return true;
    }
    return false;
}

void settle()
{
    // Handlers may post further events, which a later pass picks up.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

QStringList describe(QWidget* window)
{
    QStringList lines;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (named(w))
            lines << line(w);
    for (const QAction* action : window->findChildren<QAction*>())
        if (named(action))
            lines << line(action);
    // By name: the order the controls were made in is no part of the window.
    lines.sort();
    // Added after the sort, so the window stays first whatever its name.
    lines.prepend(line(window));
    return lines;
}

QStringList run(QWidget* window, const QStringList& steps)
{
    settle();
    QStringList out = describe(window);
    // Answers the boxes and dialogs a step opens, each as its Escape does.
    QStringList boxes;
    QTimer answer;
    answer.setInterval(5);
    // A dialog's exec runs its own event loop inside runStep, and this timer still fires there.
    // Rejecting the dialog lets the step return; a second box opened by the same step is met on a
    // later tick.
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            boxes << QStringLiteral("box\t") + escaped(box->text());
        else
            boxes << QStringLiteral("dialog\t%1\t%2")
                         .arg(QLatin1String(modal->metaObject()->className()), modal->objectName());
        modal->reject();
    });
    answer.start();
    for (const QString& step : steps) {
        out << QStringLiteral("step\t") + step;
        if (!runStep(window, step))
            out << QStringLiteral("error: no control to take the step ") + step;
        // Settles before the boxes are collected, so one opened by a delayed event is still listed
        // under this step.
        settle();
        out += boxes;
        boxes.clear();
    }
    answer.stop();
    out << QStringLiteral("after");
    out += describe(window);
    return out;
}

} // namespace selftest
