// A long random walk through the running program: from a fixed seed it moves
// between the windows, steps the tool number, presses the buttons of the
// exercises and types into their edits, answering every box and dialog that
// appears. After every step exactly the windows the navigation table expects
// are visible; after the walk the memory has not grown.
#include "Modal.h"
#include "TestApp.h"

#include "browser/Catalogue.h"
#include "platform/core/Settings.h"
#include "platform/widgets/UpDown.h"
#include "shell/Registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>

#include <deque>

namespace {

constexpr int kSteps = 20000;
constexpr int kSettleSteps = 1000;
constexpr qint64 kAllowedGrowthKiB = 10 * 1024;
constexpr quint32 kSeed = 20261222;

// The moves between windows: a control of one window shows another and hides
// its own window.
struct Edge {
    const char* from;
    const char* control;
    const char* to;
};
const Edge kEdges[] = {
    {"Form1", "Button38", "Form18"}, {"Form1", "Button39", "Form19"},  {"Form2", "Button1", "Form1"},
    {"Form3", "Button1", "Form1"},   {"Form4", "Button3", "Form1"},    {"Form5", "Button1", "Form1"},
    {"Form6", "Button1", "Form1"},   {"Form8", "Button1", "Form1"},    {"Form9", "Button1", "Form1"},
    {"Form11", "Button1", "Form1"},  {"Form14", "Button1", "Form1"},   {"Form15", "Button1", "Form1"},
    {"Form7", "Button2", "Form1"},   {"Form10", "EXIT1", "Form1"},     {"Form12", "Button2", "Form1"},
    {"Form16", "Button2", "Form1"},  {"Form17", "Button4", "Form1"},   {"Form18", "Button1", "Form1"},
    {"Form19", "Button2", "Form1"},  {"Form20", "Button1", "Form19"},  {"Form20", "Button2", "Form21"},
    {"Form20", "Button3", "Form22"}, {"Form20", "Button4", "Form23"},  {"Form20", "Button5", "Form24"},
    {"Form21", "Button6", "Form20"}, {"Form21", "Button7", "Form1"},   {"Form22", "Button1", "Form20"},
    {"Form23", "Button2", "Form20"}, {"Form24", "Button2", "Form20"},  {"Form28", "Button4", "Form29"},
    {"Form29", "Button1", "Form28"}, {"Form29", "Button2", "Form30"},  {"Form29", "Button3", "Form31"},
    {"Form29", "Button4", "Form33"}, {"Form29", "Button5", "Form19"},  {"Form30", "Button3", "Form29"},
    {"Form31", "Button3", "Form29"}, {"Form31", "Button4", "Form1"},   {"Form33", "Button2", "Form29"},
    {"Form34", "Button1", "Form1"},  {"Form34", "Button2", "Form19"},  {"Form35", "Button1", "Form1"},
    {"Form36", "Button1", "Form1"},  {"Form37", "Button1", "Form1"},
};

// Controls the walk never presses as any other control: the exit command ends the program, and the
// file windows' own controls act on whatever folder their lists show.
// The level selection's OK is one of the moves (chooseLevel).
const QSet<QString> kNeverPressed{"Form1.Button37", "Form19.Button1"};
const QSet<QString> kFileWindows{"Form30", "Form31"};
// Controls that run a long loop: pressed only now and then.
const QSet<QString> kSlow{"Form7.Button1", "Form24.Button1"};
constexpr int kSlowOneIn = 40;

// What the walk types: plain letters and digits (never a path separator or a
// dot, so that a typed name stays in the walk's folder), Arabic letters, the
// exercise codes and the names the level pages look for.
const char* const kWords[] = {
    settings::kEditChainCode, settings::kMemoCode, settings::kNoteCode, settings::kAttributeCode,
    "يزرن طزمراني", "طزمراني", "abc", "12", "0933", "Ab9", "نص", " ",
};

QWidget* form(const QString& name)
{
    for (QWidget* w : shell::windows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Whether the action belongs to the window itself rather than to a dialog
// or other window kept under it.
bool ownedBy(const QAction* action, const QWidget* window)
{
    for (const QObject* o = action->parent(); o; o = o->parent())
        if (const auto* widget = qobject_cast<const QWidget*>(o))
            return widget->window() == window;
    return false;
}

QStringList visibleWindows()
{
    QStringList out;
    for (QWidget* w : shell::windows())
        if (w->isVisible())
            out << w->objectName();
    out.sort();
    return out;
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

bool isEdgeControl(const QString& window, const QString& control)
{
    for (const Edge& e : kEdges)
        if (window == QLatin1String(e.from) && control == QLatin1String(e.control))
            return true;
    return false;
}

bool isExerciseButton(const QString& window, const QString& control)
{
    if (window != QLatin1String("Form1"))
        return false;
    for (const browser::ToolRow& row : browser::kCatalogue)
        if (control == QLatin1String(row.button))
            return true;
    return false;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QRandomGenerator rng{kSeed};
    QString current = QStringLiteral("Form1");
    QStringList expected{QStringLiteral("Form1")};
    std::deque<QString> trail; // the last steps, for the report of a failure
    int errorBoxes = 0;

    int pick(int n) { return int(rng.bounded(quint32(n))); }

    // Answers whatever box or dialog the step opened: a message with OK, a file
    // dialog by cancelling (the walk touches no file through a dialog), any
    // other dialog by OK or Cancel at random.
    void answer(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->objectName() == QLatin1String("ErrorBox"))
                ++errorBoxes;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->accept();
        } else if (qobject_cast<QFileDialog*>(modal)) {
            testsupport::reject(modal);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (pick(2))
                dialog->accept();
            else
                dialog->reject();
        } else {
            modal->close();
        }
    }

    // Runs one step, answering its boxes; returns whether an error box ended it.
    bool run(const QString& what, const std::function<void()>& action)
    {
        trail.push_back(QStringLiteral("%1: %2").arg(current, what));
        if (trail.size() > 12)
            trail.pop_front();
        const int before = errorBoxes;
        testsupport::withModals(action, [this](QWidget* m) { answer(m); });
        return errorBoxes != before;
    }

    void moveTo(const QString& target)
    {
        current = target;
        expected = QStringList{target};
    }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

    // A move along the navigation table (an error box ends the handler before it moves).
    void followEdge()
    {
        QList<const Edge*> out;
        QWidget* w = form(current);
        for (const Edge& e : kEdges) {
            if (current != QLatin1String(e.from))
                continue;
            auto* b = w->findChild<QAbstractButton*>(QLatin1String(e.control));
            if (b && (!b->isVisible() || !b->isEnabled()))
                continue;
            out << &e;
        }
        if (out.isEmpty())
            return poke();
        const Edge* e = out.at(pick(int(out.size())));
        const bool failed = run(QStringLiteral("back/forward %1").arg(QLatin1String(e->control)), [&] {
            if (auto* action = w->findChild<QAction*>(QLatin1String(e->control)))
                action->trigger();
            else
                click(w->findChild<QAbstractButton*>(QLatin1String(e->control)));
        });
        if (!failed)
            moveTo(QLatin1String(e->to));
    }

    // The tool browser: step the tool number or press the exercise button.
    void browse()
    {
        QWidget* w = form(QStringLiteral("Form1"));
        auto* ud1 = w->findChild<platform::UpDown*>(QStringLiteral("ud1"));
        QVERIFY(ud1);
        if (pick(3)) {
            const bool up = pick(2);
            QAbstractButton* arrow = ud1->findChild<QAbstractButton*>(up ? QStringLiteral("up") : QStringLiteral("down"));
            run(up ? QStringLiteral("ud1 up") : QStringLiteral("ud1 down"), [&] { click(arrow); });
            return;
        }
        const browser::ToolRow& row = browser::toolRow(ud1->position());
        auto* button = w->findChild<QPushButton*>(QLatin1String(row.button));
        QVERIFY(button);
        const bool failed =
            run(QStringLiteral("exercise of tool %1").arg(row.tool), [&] { click(button); });
        if (!failed && row.action == browser::Action::Show)
            moveTo(row.target()->objectName());
    }

    // The level selection: a level, or OK to the chosen level's page.
    void chooseLevel()
    {
        QWidget* w = form(QStringLiteral("Form19"));
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("Button1"));
        if (pick(2) || !ok->isEnabled()) {
            auto* level = w->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(1 + pick(3)));
            run(QStringLiteral("level %1").arg(level->objectName()), [&] { click(level); });
            return;
        }
        const char* const pages[] = {"Form20", "Form29", "Form34"};
        QString page;
        for (int i = 0; i < 3; ++i)
            if (w->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i + 1))->isChecked())
                page = QLatin1String(pages[i]);
        if (!run(QStringLiteral("OK"), [&] { click(ok); }))
            moveTo(page);
    }

    // The controls of a window that the walk presses, types into or steps as
    // they are: none of them leaves the window.
    QList<QWidget*> controlsOf(const QString& name, bool slowToo)
    {
        QWidget* w = form(name);
        QList<QWidget*> controls;
        if (kFileWindows.contains(name))
            return controls;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const QString key = name + QLatin1Char('.') + c->objectName();
            if (!c->isVisible() || !c->isEnabled() || kNeverPressed.contains(key)
                || isEdgeControl(name, c->objectName()) || isExerciseButton(name, c->objectName()))
                continue;
            if (kSlow.contains(key) && !slowToo && pick(kSlowOneIn))
                continue;
            const bool lineEdit = qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c->parentWidget());
            if ((qobject_cast<QAbstractButton*>(c) && c->window() == w) || lineEdit || qobject_cast<QPlainTextEdit*>(c)
                || qobject_cast<QTextEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QSlider*>(c)
                || qobject_cast<QListWidget*>(c))
                controls << c;
        }
        return controls;
    }

    void use(QWidget* c)
    {
        const QString name = c->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            run(QStringLiteral("press %1").arg(name), [&] { click(b); });
        } else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c)) {
            type(c);
        } else {
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = keys[pick(6)];
            run(QStringLiteral("key %1 in %2").arg(int(key)).arg(name), [&] { QTest::keyClick(c, key); });
        }
    }

    // Any other control of the current window.
    void poke()
    {
        QWidget* w = form(current);
        const QList<QWidget*> controls = controlsOf(current, false);
        QList<QAction*> actions;
        // The window's own actions: a dialog it keeps (a hidden file dialog)
        // has actions of its own, whose new folder would be made in whatever
        // folder the dialog last showed.
        for (QAction* a : w->findChildren<QAction*>())
            if (a->isEnabled() && !a->menu() && !a->isSeparator() && !a->objectName().isEmpty()
                && !isEdgeControl(current, a->objectName()) && ownedBy(a, w))
                actions << a;
        if (controls.isEmpty() && actions.isEmpty())
            return;
        const int i = pick(int(controls.size() + actions.size()));
        if (i >= controls.size()) {
            QAction* a = actions.at(i - controls.size());
            run(QStringLiteral("menu %1").arg(a->objectName()), [&] { a->trigger(); });
            return;
        }
        use(controls.at(i));
    }

    void type(QWidget* edit)
    {
        const int what = pick(4);
        if (what == 0) {
            const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,  Qt::Key_End, Qt::Key_Left,
                                    Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down, Qt::Key_Escape};
            const Qt::Key key = keys[pick(9)];
            run(QStringLiteral("key %1 in %2").arg(int(key)).arg(edit->objectName()),
                [&] { QTest::keyClick(edit, key); });
            return;
        }
        const QString text = QString::fromUtf8(kWords[pick(int(std::size(kWords)))]);
        run(QStringLiteral("type \"%1\" into %2").arg(text, edit->objectName()), [&] {
            if (what == 1)
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // select all: replaces the text
            for (QChar c : text) {
                // QTest's typing of a text is Latin-1 only: others go as key events with their text.
                if (c.unicode() < 128) {
                    QTest::keyClick(edit, char(c.unicode()));
                } else {
                    QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
                    QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
                }
            }
        });
    }

    // The close box of a secondary window hides it; with nothing else left
    // the main window comes back.
    void closeWindow()
    {
        run(QStringLiteral("close box"), [&] { form(current)->close(); });
        for (int i = 0; i < 10 && visibleWindows() != QStringList{"Form1"}; ++i)
            QCoreApplication::processEvents();
        moveTo(QStringLiteral("Form1"));
    }

    void step()
    {
        const int r = pick(100);
        if (r < 30)
            followEdge();
        else if (r < 32 && current != QLatin1String("Form1"))
            closeWindow();
        else if (current == QLatin1String("Form1") && r < 80)
            browse();
        else if (current == QLatin1String("Form19") && r < 90)
            chooseLevel();
        else
            poke();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Names typed into the file examples resolve in the walk's own folder.
        QVERIFY(QDir::setCurrent(dir.path()));
        QCOMPARE(visibleWindows(), expected);
        // Every window shown and every control used once before the walk, so
        // that what a first use takes for good (a dialog built, glyphs drawn)
        // is not counted as growth.
        for (QWidget* w : shell::windows()) {
            current = w->objectName();
            w->show();
            for (QWidget* c : controlsOf(current, true))
                use(c);
            w->grab();
            if (current != QLatin1String("Form1"))
                w->hide();
        }
        for (QWidget* w : shell::windows())
            if (w->objectName() != QLatin1String("Form1"))
                w->hide();
        current = QStringLiteral("Form1");
        QCOMPARE(visibleWindows(), expected);
    }

    void randomWalkKeepsTheWindowsAndTheMemory()
    {
        qint64 settled = 0;
        for (int n = 1; n <= kSteps; ++n) {
            step();
            if (QTest::currentTestFailed())
                return;
            if (visibleWindows() != expected) {
                QString report;
                for (const QString& s : trail)
                    report += QStringLiteral("\n  ") + s;
                QFAIL(qPrintable(QStringLiteral("step %1: visible %2, expected %3; the last steps:%4")
                                     .arg(n)
                                     .arg(visibleWindows().join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')),
                                          report)));
            }
            if (n == kSettleSteps)
                settled = residentKiB();
        }
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer keeps freed memory aside on purpose; it checks
        // for leaks itself when the program ends.
        Q_UNUSED(settled);
#else
        const qint64 after = residentKiB();
        QVERIFY2(after - settled <= kAllowedGrowthKiB,
                 qPrintable(QStringLiteral("resident memory grew from %1 KiB to %2 KiB").arg(settled).arg(after)));
#endif
    }

    void cleanupTestCase() { QDir::setCurrent(QDir::tempPath()); }
};

TUTOR_TEST_MAIN(SoakTest)
#include "tst_soak.moc"
