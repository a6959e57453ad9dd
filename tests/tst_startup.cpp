// Start-up, the window registry, navigation between windows and the close rule.
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "shell/FontList.h"
#include "shell/StandInFaces.h"

#include "browser/Unit1.h"
#include "platform/core/Error.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "shell/Registry.h"
#include "shell/Startup.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

using testsupport::window;

QStringList visibleWindows()
{
    QStringList out;
    for (QWidget* w : shell::windows())
        if (w->isVisible())
            out << w->objectName();
    return out;
}

using testsupport::showOnly;

// Notes a widget's width when it is first painted.
class FirstPaintWidth : public QObject {
public:
    explicit FirstPaintWidth(QWidget* w) { w->installEventFilter(this); }
    int width = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && width < 0)
            width = static_cast<QWidget*>(watched)->width();
        return false;
    }
};

// The main window's fade at start-up, shortened for the test.
constexpr int kTestFade = 200;
// A property pane, which the design makes narrower than the main window shows it.
const char kPropertyPane[] = "Memo41";

// What the program looks like at moments while the main window fades in,
// seen from a timer: the fade takes no input but runs timers and painting.
struct FadeMoment {
    bool visible = false;
    double opacity = 0;
    int loopLevel = 0;
    int topLevelWindows = 0;
    int paneWidth = 0;
};

class FadeWatch {
public:
    FadeWatch()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* main = Form1;
            // The fade's last step done, the watch ends: a tick may come in
            // the same pass, after the opacity reached 1 but before the
            // fade's wait returned.
            if (main->windowOpacity() >= 1.0)
                return timer_.stop();
            moments_.append({main->isVisible(), main->windowOpacity(), QThread::currentThread()->loopLevel(),
                             int(QApplication::topLevelWidgets().size()),
                             main->findChild<QWidget*>(QLatin1String(kPropertyPane))->width()});
        });
        timer_.start();
    }
    void stop() { timer_.stop(); }
    static const QList<FadeMoment>& moments() { return moments_; }

private:
    QTimer timer_;
    static inline QList<FadeMoment> moments_;
};

// The fade the test program starts with: kTestFade, or none where the
// benchmark's switch is set, as the program honours it.
int g_fade = 0;
// Whether the fonts were still looked for among the stand-in faces alone once
// the 36 windows were made, before the loop's first turn.
bool g_standInsOnlyWhenMade = false;

// What the main window shows in its first frame, and how many windows exist
// by then, noted as it is first painted.
struct FirstFrame {
    bool painted = false;
    int topLevelWindows = 0;
    QStringList panes; // the panes shown
    bool picture = false;
};

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch() { qApp->installEventFilter(this); }
    static const FirstFrame& seen() { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !Form1 || !watched->isWidgetType()
            || static_cast<QWidget*>(watched)->window() != Form1)
            return false;
        qApp->removeEventFilter(this);
        seen_.painted = true;
        seen_.topLevelWindows = int(QApplication::topLevelWidgets().size());
        for (const QPlainTextEdit* pane : Form1->findChildren<QPlainTextEdit*>())
            if (pane->isVisible())
                seen_.panes << pane->objectName();
        seen_.picture = !Form1->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull();
        return false;
    }

private:
    static inline FirstFrame seen_;
};

// Whether a window's creation handler has done its work: what it sets, as
// the design leaves it otherwise. Windows without one have nothing to show.
bool creationHandlerDone(const QWidget* w)
{
    const auto control = [w](const char* name) { return w->findChild<QWidget*>(QLatin1String(name)); };
    const auto text = [&](const char* name) { return control(name)->property("text").toString(); };
    const auto hidden = [&](const char* name) { return control(name)->isHidden(); };
    const QString name = w->objectName();
    if (name == QLatin1String("Form1"))
        return control(kPropertyPane)->width() == 209 && !w->isHidden();
    if (name == QLatin1String("Form6"))
        return !hidden("Memo0") && hidden("Memo1") && hidden("Memo2");
    if (name == QLatin1String("Form8"))
        return text("Edit1") == QLatin1String("0") && text("Edit2") == QLatin1String("0")
            && text("Edit3") == QLatin1String("0");
    if (name == QLatin1String("Form31"))
        return text("Button3") == QStringLiteral("السابق");
    if (name == QLatin1String("Form33"))
        return text("Button2") == QStringLiteral("السابق");
    return true;
}

// Each window as it begins to be made (its first event): how many windows
// were made before it, and whether the last of them had done the work of its
// creation handler by then.
struct Making {
    const QWidget* window = nullptr;
    int madeBefore = 0;
    bool lastHandlerDone = true;
};

class CreationWatch : public QObject {
public:
    CreationWatch() { qApp->installEventFilter(this); }
    ~CreationWatch() override { qApp->removeEventFilter(this); }
    static const QList<Making>& seen() { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Create && watched->isWidgetType() && !watched->parent()) {
            const QList<QWidget*>& made = shell::windows();
            seen_.append({static_cast<QWidget*>(watched), int(made.size()),
                          made.isEmpty() || creationHandlerDone(made.constLast())});
        }
        return false;
    }

private:
    static inline QList<Making> seen_;
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // The creation handler of the main window fades it in before it sets up
    // its panes and before any other window is made, and waits for the fade
    // in an event loop of its own rather than sleeping between steps.
    void mainWindowFadesInFirst()
    {
        if (g_fade == 0)
            QSKIP("started without the fade");
        const QList<FadeMoment>& moments = FadeWatch::moments();
        QVERIFY(!moments.isEmpty());
        double before = 0;
        for (const FadeMoment& m : moments) {
            QVERIFY(m.visible);
            QVERIFY2(m.opacity >= before && m.opacity < 1, qPrintable(QString::number(m.opacity)));
            before = m.opacity;
            QCOMPARE(m.loopLevel, 1);
            QCOMPARE(m.topLevelWindows, 1);
            QCOMPARE(m.paneWidth, 185);
        }
        QCOMPARE(window("Form1")->windowOpacity(), 1.0);
        QCOMPARE(window("Form1")->findChild<QWidget*>(QLatin1String(kPropertyPane))->width(), 209);
    }

    // The main window's first frame comes before any other window is made.
    // As it begins to fade in it shows its design, where the panes lie in two
    // stacks and the pane on top of each is what can be seen; without the
    // fade it shows tool 0.
    void firstFrameComesBeforeTheOtherWindows()
    {
        const FirstFrame& frame = FirstFrameWatch::seen();
        QVERIFY(frame.painted);
        QCOMPARE(frame.topLevelWindows, 1);
        const QStringList shown = g_fade > 0 ? QStringList{"Memo33", "Memo74"} : QStringList{"Memo1", "Memo41"};
        QCOMPARE(frame.panes, shown);
        QVERIFY(frame.picture);
    }

    // The 36 windows are made one after the other in the registry's order,
    // each one's creation handler run inside its own making: done before the
    // next window begins.
    void windowsAreMadeInOrderEachWithItsHandler()
    {
        QList<const QWidget*> order;
        for (const Making& m : CreationWatch::seen()) {
            const qsizetype index = shell::windows().indexOf(m.window);
            if (index < 0)
                continue; // a menu, which pops up as a window of its own
            order << m.window;
            QCOMPARE(m.madeBefore, int(index));
            if (index > 0)
                QVERIFY2(m.lastHandlerDone, qPrintable(shell::windows().at(index - 1)->objectName()));
        }
        QCOMPARE(order.size(), 36);
    }

    // Windows are made at start-up but fit their labels to their texts when
    // first shown: by the first frame the label already holds its text. Kept
    // first, so that these windows have not been shown yet.
    void labelsHoldTheirTextFromTheFirstFrame_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("label");
        QTest::newRow("exercise window") << "Form6" << "Label1";
        QTest::newRow("code label") << "Form2" << "Label11";
        QTest::newRow("font samples") << "Form21" << "Label3";
        QTest::newRow("level page") << "Form20" << "Label4";
        QTest::newRow("example program") << "Form23" << "Label2";
        QTest::newRow("file browser") << "Form30" << "Label10";
    }
    void labelsHoldTheirTextFromTheFirstFrame()
    {
        QFETCH(QString, form);
        QFETCH(QString, label);
        auto* l = window(form)->findChild<QLabel*>(label);
        QVERIFY(l);
        FirstPaintWidth seen(l);
        showOnly(form);
        QTRY_VERIFY(seen.width >= 0);
        QVERIFY2(seen.width >= l->sizeHint().width(), qPrintable(QString::number(seen.width)));
    }
    // The main window fades in for two seconds; the variable the start-up
    // benchmark sets, and nothing else, skips the fade.
    void fadeLastsTwoSecondsUnlessTheBenchmarkSkipsIt_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("not set") << QByteArray() << 2000;
        QTest::newRow("set empty") << QByteArray("") << 2000;
        QTest::newRow("set") << QByteArray("1") << 0;
    }
    void fadeLastsTwoSecondsUnlessTheBenchmarkSkipsIt()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, milliseconds);
        const char* const name = "QORVANTO_TUTOR_BENCH_NO_FADE";
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
        const int fade = shell::fadeMilliseconds();
        qunsetenv(name);
        QCOMPARE(fade, milliseconds);
    }
    void codeLabelsReadAsOneStatement()
    {
        showOnly("Form2");
        const QWidget* w = window("Form2");
        auto* before = w->findChild<QLabel*>("Label11");
        auto* after = w->findChild<QLabel*>("Label12");
        QVERIFY(after->x() > before->geometry().right());
        showOnly("Form1");
    }

    // A pane's text is where the pane starts from: undo cannot take it away,
    // and the pane reads as unmodified; shown or hidden at tool 0.
    void paneTextsAreTheStartingPoint()
    {
        for (const char* name : {"Memo1", "Memo2", "Memo50"}) {
            auto* pane = window("Form1")->findChild<QPlainTextEdit*>(QLatin1String(name));
            QVERIFY2(pane, name);
            QVERIFY2(!pane->toPlainText().isEmpty(), name);
            QVERIFY2(!pane->document()->isUndoAvailable(), name);
            QVERIFY2(!pane->document()->isModified(), name);
        }
        // Once shown, every pane shows its first line, with the caret before
        // it, also the panes whose text runs longer than their box.
        showOnly("Form1");
        int longer = 0;
        for (QPlainTextEdit* pane : window("Form1")->findChildren<QPlainTextEdit*>()) {
            if (!pane->isVisible())
                continue;
            QCOMPARE(pane->textCursor().position(), 0);
            QCOMPARE(pane->verticalScrollBar()->value(), 0);
            longer += pane->verticalScrollBar()->maximum() > 0;
        }
        QVERIFY(longer > 0);
    }

    // The windows are made among the stand-in faces alone, the main
    // window's fade included; the loop's first turn lists every installed
    // face, as the font dialog and the pictures' texts need them.
    void everyFaceIsListedOnceTheLoopRuns()
    {
        if (!g_standInsOnlyWhenMade)
            QSKIP("a stand-in face is not installed: every face was listed from the start");
        QCoreApplication::processEvents();
        QVERIFY(!shell::listsStandInFacesOnly());
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(QLatin1String(shell::kLatinStandIn)));
        QVERIFY(families.contains(QLatin1String(shell::kArabicStandIn)));
        QVERIFY2(families.size() > 2, qPrintable(families.join(", ")));
    }

    void startsWithOnlyTheMainWindowVisible()
    {
        QCOMPARE(shell::windows().size(), 36);
        QCOMPARE(visibleWindows(), QStringList{"Form1"});
    }

    void registryOrderCaptionsAndFrames_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QJsonObject>("entry");
        QFile f(QStringLiteral(TEST_DATA_DIR "/registry.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonArray entries = QJsonDocument::fromJson(f.readAll()).array();
        QCOMPARE(entries.size(), 36);
        for (int i = 0; i < entries.size(); ++i) {
            const QJsonObject e = entries[i].toObject();
            QTest::newRow(qPrintable(e.value("instance").toString())) << i << e;
        }
    }
    void registryOrderCaptionsAndFrames()
    {
        QFETCH(int, index);
        QFETCH(QJsonObject, entry);
        QWidget* w = shell::windows().at(index);
        QCOMPARE(w->objectName(), entry.value("instance").toString());
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), "T" + entry.value("instance").toString());
        QCOMPARE(w->windowTitle(), entry.value("caption").toString());
        QCOMPARE(w->pos(), QPoint(entry.value("left").toInt(), entry.value("top").toInt()));
        QCOMPARE(w->isEnabled(), !entry.value("disabled").toBool());
        const bool tool = entry.value("border").toString() == QLatin1String("tool window");
        if (tool) {
            // A menu bar lies outside the designed client area.
            QSize client = w->size();
            if (auto* bar = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
                client.rheight() -= bar->height();
            QCOMPARE(client, QSize(entry.value("width").toInt(), entry.value("height").toInt()));
            QCOMPARE(w->minimumSize(), w->maximumSize());
            QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
            QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        } else {
            QVERIFY(w->minimumSize() != w->maximumSize());
        }
        QVERIFY(!(w->windowFlags() & Qt::Tool & ~Qt::Window)); // keeps its task-bar entry
    }

    // What the window manager gets once a window is on screen: its caption
    // for the title bar (a blank one for an empty caption, which Qt would
    // fill with the program's name) and, for a sizeable window, the designed
    // outer size once its real frame is known; a tool window keeps its
    // designed client size whatever its frame.
    void titleBarsAndFramesAsShown_data() { registryOrderCaptionsAndFrames_data(); }
    void titleBarsAndFramesAsShown()
    {
        QFETCH(int, index);
        QFETCH(QJsonObject, entry);
        QWidget* w = shell::windows().at(index);
        const QSize client = w->size();
        showOnly(w->objectName());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString caption = entry.value("caption").toString();
        const QString title = w->windowHandle()->title();
        if (caption.isEmpty()) {
            QVERIFY2(!title.isEmpty() && title.trimmed().isEmpty(), qPrintable(title));
        } else {
            QCOMPARE(title, caption);
        }
        // Under a window manager only: the offscreen platform draws no frames.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        QTRY_VERIFY(w->frameGeometry().size() != w->size());
        if (entry.value("border").toString() == QLatin1String("tool window"))
            QCOMPARE(w->size(), client);
        else
            QTRY_COMPARE(w->frameGeometry().size(), QSize(entry.value("width").toInt(), entry.value("height").toInt()));
    }

    // Every move of the reachability table: the control shows its target and hides its window.
    void navigationEdges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("visibleAfter");
        const auto edge = [](const char* from, const char* control, QStringList after) {
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(from, control)))
                << QString::fromLatin1(from) << QString::fromLatin1(control) << after;
        };
        edge("Form1", "Button38", {"Form18"});
        edge("Form1", "Button39", {"Form19"});
        edge("Form3", "Button1", {"Form1"});
        edge("Form4", "Button3", {"Form1"});
        for (const char* f : {"Form5", "Form6", "Form8", "Form9", "Form11", "Form14", "Form15"})
            edge(f, "Button1", {"Form1"});
        edge("Form7", "Button2", {"Form1"});
        edge("Form10", "EXIT1", {"Form1"});
        edge("Form12", "Button2", {"Form1"});
        edge("Form16", "Button2", {"Form1"});
        edge("Form17", "Button4", {"Form1"});
        edge("Form18", "Button1", {"Form1"});
        edge("Form19", "Button2", {"Form1"});
        edge("Form20", "Button1", {"Form19"});
        edge("Form20", "Button2", {"Form21"});
        edge("Form20", "Button3", {"Form22"});
        edge("Form20", "Button4", {"Form23"});
        edge("Form20", "Button5", {"Form24"});
        edge("Form21", "Button6", {"Form20"});
        edge("Form21", "Button7", {"Form1"});
        edge("Form22", "Button1", {"Form20"});
        edge("Form23", "Button2", {"Form20"});
        edge("Form24", "Button2", {"Form20"});
        edge("Form26", "Button1", {"Form25", "Form26"});
        edge("Form28", "Button4", {"Form29"});
        edge("Form29", "Button1", {"Form28"});
        edge("Form29", "Button2", {"Form30"});
        edge("Form29", "Button3", {"Form31"});
        edge("Form29", "Button4", {"Form33"});
        edge("Form29", "Button5", {"Form19"});
        edge("Form30", "Button3", {"Form29"});
        edge("Form31", "Button3", {"Form29"});
        edge("Form31", "Button4", {"Form1"});
        edge("Form33", "Button2", {"Form29"});
        edge("Form34", "Button1", {"Form1"});
        edge("Form34", "Button2", {"Form19"});
        for (const char* f : {"Form35", "Form36", "Form37"})
            edge(f, "Button1", {"Form1"});
    }
    void navigationEdges()
    {
        QFETCH(QString, from);
        QFETCH(QString, control);
        QFETCH(QStringList, visibleAfter);
        showOnly(from);
        QWidget* w = window(from);
        if (auto* action = w->findChild<QAction*>(control)) {
            action->trigger();
        } else {
            auto* button = w->findChild<QPushButton*>(control);
            QVERIFY2(button, qPrintable(control));
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QStringList shown = visibleWindows();
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, visibleAfter);
        showOnly("Form1");
    }

    // Nothing is reset by a move: what was typed is there on the next visit.
    void typedTextOutlivesAVisit()
    {
        showOnly("Form1");
        showOnly("Form29");
        auto* name = window("Form29")->findChild<QLineEdit*>("Edit1");
        QTest::keyClicks(name, "Lina");
        QTest::mouseClick(window("Form29")->findChild<QPushButton*>("Button5"), Qt::LeftButton);
        QCOMPARE(visibleWindows(), QStringList{"Form19"});
        QTest::mouseClick(window("Form19")->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        showOnly("Form29");
        QCOMPARE(name->text(), QStringLiteral("Lina"));
        name->clear();
        showOnly("Form1");
    }

    void backButtonCaptionsSetAtCreation_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Form31") << "Form31" << "Button3";
        QTest::newRow("Form33") << "Form33" << "Button2";
    }
    void backButtonCaptionsSetAtCreation()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QCOMPARE(testsupport::window(window)->findChild<QPushButton*>(button)->text(), QStringLiteral("السابق"));
    }

    // The disabled older professional page takes no input: its button does nothing.
    void disabledPageIgnoresItsButton()
    {
        showOnly("Form25");
        QTest::mouseClick(window("Form25")->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(visibleWindows(), QStringList{"Form25"});
        showOnly("Form1");
    }

    void closingTheLastSecondaryWindowShowsTheMainWindow()
    {
        showOnly("Form1");
        QTest::mouseClick(window("Form1")->findChild<QPushButton*>("Button38"), Qt::LeftButton);
        QCOMPARE(visibleWindows(), QStringList{"Form18"});
        window("Form18")->close();
        QTRY_COMPARE(visibleWindows(), QStringList{"Form1"});
    }

    void closingOneOfTwoVisibleWindowsShowsNoOther()
    {
        showOnly("Form26");
        QTest::mouseClick(window("Form26")->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        window("Form25")->close();
        QVERIFY(testsupport::runQueuedWork()); // the close rule's check, queued by the close
        QCOMPARE(visibleWindows(), QStringList{"Form26"});
        showOnly("Form1");
    }

    // A box with a short text is still as wide as its title needs beside the
    // title bar's buttons, so that the window manager shows the whole title.
    void boxesAreAsWideAsTheirTitle_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("message") << false;
        QTest::newRow("error box") << true;
    }
    void boxesAreAsWideAsTheirTitle()
    {
        QFETCH(bool, error);
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, platform::guard([error] {
                             if (error)
                                 throw platform::Error(QStringLiteral("x"));
                             platform::showMessage(QStringLiteral("x"));
                         }));
        const QList<testsupport::Modal> seen = testsupport::withModals([&] { button.click(); });
        QCOMPARE(seen.size(), 1);
        const int title = QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(seen[0].title);
        // Close, maximise and minimise, each some 24 px wide.
        QVERIFY2(seen[0].width >= title + 3 * 24, qPrintable(QString::number(seen[0].width)));
    }

    // An exception escaping a handler reaches the error box, and the program carries on.
    void handlerErrorsReachTheErrorBox()
    {
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked,
                         platform::guard([] { throw platform::Error(QStringLiteral("Disk not ready")); }));
        const QList<testsupport::Modal> seen = testsupport::withModals([&] { button.click(); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
        QCOMPARE(seen[0].text, QStringLiteral("Disk not ready."));
        QCOMPARE(seen[0].title, QStringLiteral("tst_startup"));
    }

    // Last: closing the main window ends the loop although 35 windows exist.
    void closingTheMainWindowEndsTheProgram()
    {
        showOnly("Form1");
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTimer::singleShot(0, [] { window("Form1")->close(); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quitting.size(), 1);
        QCOMPARE(shell::windows().size(), 36);
    }
};

// As the program starts, with a short fade watched while it runs (or none
// where the benchmark's switch is set: tst_startup_nofade).
int main(int argc, char** argv)
{
    Application app(argc, argv);
    g_fade = shell::fadeMilliseconds() > 0 ? kTestFade : 0;
    FadeWatch watch;
    FirstFrameWatch firstFrame;
    std::optional<CreationWatch> creation(std::in_place);
    shell::createWindows(g_fade);
    creation.reset();
    g_standInsOnlyWhenMade = shell::listsStandInFacesOnly();
    watch.stop();
    StartupTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_startup.moc"
