// What a screen reader finds in every window, walked as Qt's accessibility
// bridge walks it: every control a learner can reach or read has a name,
// controls that do different things are told apart by their names, and
// nothing hidden from sight is read out.
#include "TestApp.h"

#include "browser/Catalogue.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The parts of a window that hold others and say nothing themselves.
bool isContainer(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Window:
    case QAccessible::Grouping:
    case QAccessible::Pane:
    case QAccessible::Border:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
    case QAccessible::Splitter:
    case QAccessible::Indicator:
        return true;
    default:
        return false;
    }
}

struct Control {
    QWidget* widget;
    QString name;
    QAccessible::Role role;
    bool focusable;
    bool part; // of another control, such as an editable list's edit
};

// The controls of a window in the accessible tree: each interface that is a
// widget's own, depth first.
void collect(const QWidget* window, QAccessibleInterface* iface, QList<Control>* out)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || !child->isValid())
            continue;
        QObject* o = child->object();
        if (o && o->isWidgetType() && QAccessible::queryAccessibleInterface(o) == child) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() || w->window() != window)
                continue; // a dialog the window has opened, a menu, a list's popup: trees of their own
            out->append({w, child->text(QAccessible::Name), child->role(), bool(child->state().focusable),
                         !isContainer(iface->role())});
            collect(window, child, out);
        }
    }
}

QList<Control> controlsOf(QWidget* window)
{
    QList<Control> controls;
    collect(window, QAccessible::queryAccessibleInterface(window), &controls);
    return controls;
}

// Lists every fault found (QtTest would cut a long message short), then fails on them.
void failOn(const QStringList& faults, const char* what)
{
    for (const QString& f : faults)
        qWarning("%s: %s", what, qPrintable(f));
    QVERIFY2(faults.isEmpty(), what);
}

QString where(const Control& c)
{
    return c.widget->window()->objectName() + QLatin1Char('/') + c.widget->objectName() + QLatin1Char(' ')
        + QString::fromLatin1(c.widget->metaObject()->className());
}

// Every window a learner can open: the designed ones and the four beside
// them, opened by their keys from the main window.
QList<QWidget*> everyWindow()
{
    QWidget* main = testsupport::window(QStringLiteral("Form1"));
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F, Qt::ControlModifier}, std::pair{Qt::Key_F9, Qt::NoModifier},
                                         std::pair{Qt::Key_F12, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}})
        QTest::keyClick(main, key, modifiers);
    QList<QWidget*> windows = shell::windows();
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* name : {"FindTool", "EventLog", "CodeViewer", "Help"})
            if (w->objectName() == QLatin1String(name))
                windows << w;
    return windows;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlHasAName();
    void controlsOfAWindowAreToldApart();
    void nothingHiddenFromSightIsRead();
    void theMainWindowSaysWhichToolEachPartBelongsTo();
};

void AccessibilityTest::initTestCase()
{
    // The clock's button says the time once the clock has ticked.
    QMetaObject::invokeMethod(testsupport::window(QStringLiteral("Form1"))->findChild<QTimer*>(QStringLiteral("Timer1")),
                              "timeout");
}

void AccessibilityTest::everyControlHasAName()
{
    QStringList unnamed;
    for (QWidget* w : everyWindow()) {
        for (const Control& c : controlsOf(w))
            // A label's name is its text: one that shows nothing yet says nothing.
            if ((c.focusable || !isContainer(c.role)) && c.role != QAccessible::StaticText
                && c.name.trimmed().isEmpty())
                unnamed << where(c);
    }
    failOn(unnamed, "without a name");
}

void AccessibilityTest::controlsOfAWindowAreToldApart()
{
    QStringList same;
    for (QWidget* w : everyWindow()) {
        QHash<QString, QString> byName;
        for (const Control& c : controlsOf(w)) {
            if (!c.focusable || c.part || c.name.trimmed().isEmpty())
                continue;
            if (byName.contains(c.name))
                same << where(c) + QStringLiteral(" and ") + byName[c.name] + QStringLiteral(": \"") + c.name
                        + QLatin1Char('"');
            else
                byName.insert(c.name, c.widget->objectName());
        }
    }
    failOn(same, "one name for two controls");
}

void AccessibilityTest::nothingHiddenFromSightIsRead()
{
    // A control that a picture stacked above it covers whole is never seen.
    QStringList covered;
    for (QWidget* w : shell::windows()) {
        testsupport::showOnly(w);
        for (const Control& c : controlsOf(w)) {
            QWidget* parent = c.widget->parentWidget();
            const QList<QWidget*> siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (qsizetype i = siblings.indexOf(c.widget) + 1; i < siblings.size(); ++i) {
                auto* picture = qobject_cast<QLabel*>(siblings[i]);
                if (picture && !picture->pixmap().isNull() && picture->isVisible()
                    && picture->geometry().contains(c.widget->geometry()))
                    covered << where(c) + QStringLiteral(" under ") + picture->objectName() + QStringLiteral(": \"")
                            + c.name + QLatin1Char('"');
            }
        }
        w->hide();
    }
    failOn(covered, "read out, never seen");
}

void AccessibilityTest::theMainWindowSaysWhichToolEachPartBelongsTo()
{
    QWidget* form1 = testsupport::window(QStringLiteral("Form1"));
    QHash<QWidget*, QString> names;
    for (const Control& c : controlsOf(form1))
        names.insert(c.widget, c.name);
    for (const browser::ToolRow& row : browser::kCatalogue) {
        const QString tool = QString::fromUtf8(row.name);
        QStringList parts{QLatin1String(row.button), QLatin1String(row.descriptionPane)};
        if (row.propertyPane)
            parts << QLatin1String(row.propertyPane);
        for (const QString& part : parts) {
            QWidget* w = form1->findChild<QWidget*>(part);
            QVERIFY2(names.value(w).contains(tool), qPrintable(part + QStringLiteral(": ") + names.value(w)));
        }
    }
}

TUTOR_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
