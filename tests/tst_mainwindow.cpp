/*
 * Drives the main window by clicks and keys on its controls, found by name, and compares captions,
 * pixels, stacking order and geometry with fixed figures. Rules without a window, such as the
 * clock's format and the reading of the system's version, are checked by tables of input and
 * expected output, filled by the _data slot that runs before its test. The windows live as long as
 * the program and the tests share them, so a test has to put back what it hides or changes. The
 * order of the slots counts too: the clock's first caption is checked at the start, and the exit
 * ends the run.
 */
#include "Files.h"
#include "Modal.h"
#include "TestApp.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/SystemVersion.h"
#include "shell/Registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>

using platform::SystemVersion;

// Lets a version be a column of a test table, for addColumn and QFETCH. The macro has to stand
// outside any namespace and before the first such use.
Q_DECLARE_METATYPE(SystemVersion)

namespace {

using testsupport::window;

// Gives null when the window, the name or the type does not fit: a QLabel asked for as a
// QPushButton is not found. Most callers use the result unchecked, so a renamed control ends the
// test program instead of failing one test.
template <class T = QWidget>
T* control(const char* windowName, const char* name)
{
    QWidget* w = window(windowName);
    return w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Form1 has to exist, as its pointer is used unchecked; a missing timer gives null.
QTimer* timer1()
{
    return window("Form1")->findChild<QTimer*>(QStringLiteral("Timer1"));
}

// Waits for the clock's next tick and checks that the caption is the time of
// that tick in the locale's long format (some second between before and after).
void checkCaptionAfterNextTick()
{
    // The tick can only come while wait runs the event loop, so the spy and the first time reading
    // are both in place before it.
    QSignalSpy ticks(timer1(), &QTimer::timeout);
    const QTime before = QTime::currentTime();
    // A failed check leaves only this helper: the failure is recorded, but the calling test goes
    // on with its next line.
    QVERIFY(ticks.wait(30000));
    const QTime after = QTime::currentTime();
    const QString caption = control<QPushButton>("Form1", "Button40")->text();
    QStringList candidates;
    // Starts at the whole second of the first reading and adds a text for each second up to the
    // last. Readings at 10:59:59.8 and 11:00:00.3 give 10:59:59 and 11:00:00. The end is found by
    // equality, not by order, because addSecs passes from 23:59:59 to 00:00:00.
    for (QTime t = QTime(before.hour(), before.minute(), before.second());; t = t.addSecs(1)) {
        candidates << QLocale::system().toString(t, browser::clockFormat(QLocale::system().timeFormat(QLocale::LongFormat)));
        if (t.hour() == after.hour() && t.minute() == after.minute() && t.second() == after.second())
            break;
        // If the system's clock is set back during the wait, the last second lies almost a day
        // ahead; the search then stops at 121 texts. An ordinary wait of up to 30 seconds stays
        // far below that.
        if (candidates.size() > 120)
            break;
    }
    QVERIFY2(candidates.contains(caption), qPrintable(caption));
}

} // namespace

// Qt Test runs the slots in the order they are declared here, so moving one changes the state the
// next one starts from.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: no tick has been handled yet.
    void clockIsEmptyUntilTheFirstTickThenShowsTheTime();
    void clockKeepsRunningWhileTheWindowIsHidden();
    void clockButtonDoesNotRestartTheClock();
    void clockLeavesOutTheTimeZone_data();
    void clockLeavesOutTheTimeZone();
    void announcementWindowReturnsToTheSameTool();
    void picturesAreLoadedBeforeTheLoop_data();
    void picturesAreLoadedBeforeTheLoop();
    void picturesAreDrawnFromTheTopLeft_data();
    void picturesAreDrawnFromTheTopLeft();
    void pictureCoversTheLabelsAndTheBevelLiesOnIt();
    void iconIsBuiltIn();
    void windowColourKeepsTheDesignsScheme();
    void versionReportTexts_data();
    void versionReportTexts();
    void versionButtonShowsTheReport();
    void systemVersionParsing_data();
    void systemVersionParsing();
    void osReleaseFallsBackToThePackagedFile_data();
    void osReleaseFallsBackToThePackagedFile();
    // Runs last: it ends the event loop.
    void exitMovesGrowsAndEndsTheProgram();
};

void MainWindowTest::clockIsEmptyUntilTheFirstTickThenShowsTheTime()
{
    QVERIFY(timer1());
    QVERIFY(timer1()->isActive());
    QCOMPARE(timer1()->interval(), 1000);
    // Read before anything waits: the timer needs the event loop to fire, and a wait above this
    // line could let the clock fill the caption.
    QCOMPARE(control<QPushButton>("Form1", "Button40")->text(), QString());
    checkCaptionAfterNextTick();
}

void MainWindowTest::clockKeepsRunningWhileTheWindowIsHidden()
{
    window("Form1")->hide();
    // Emptied so that the check cannot pass on a text left by an earlier tick.
    control<QPushButton>("Form1", "Button40")->setText(QString());
    checkCaptionAfterNextTick();
    window("Form1")->show();
}

void MainWindowTest::clockButtonDoesNotRestartTheClock()
{
    auto* button = control<QPushButton>("Form1", "Button40");
    // A timer that is started again is registered anew under another id, so an unchanged id shows
    // that the click left it running.
    const int timerId = timer1()->timerId();
    const QString caption = button->text();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(timer1()->timerId(), timerId);
    QCOMPARE(timer1()->interval(), 1000);
    QVERIFY(timer1()->isActive());
    QCOMPARE(button->text(), caption);
}

void MainWindowTest::clockLeavesOutTheTimeZone_data()
{
    QTest::addColumn<QString>("longFormat");
    QTest::addColumn<QString>("clock");
    // What sets the zone apart goes with it: the space before a last t, the space after a first
    // one, or the space and both brackets.
    QTest::newRow("zone last") << "h:mm:ss AP t" << "h:mm:ss AP";
    QTest::newRow("zone first") << "t HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("zone in brackets") << "H:mm:ss (t)" << "H:mm:ss";
    // Between single quotes a t is plain text, so only the last one is the zone.
    QTest::newRow("quoted t kept") << "HH 'that' mm:ss t" << "HH 'that' mm:ss";
    QTest::newRow("no zone") << "HH:mm:ss" << "HH:mm:ss";
}

void MainWindowTest::clockLeavesOutTheTimeZone()
{
    QFETCH(QString, longFormat);
    QFETCH(QString, clock);
    // The check of the caption calls clockFormat itself and would not notice a wrong format; these
    // literal results do.
    QCOMPARE(browser::clockFormat(longFormat), clock);
}

void MainWindowTest::announcementWindowReturnsToTheSameTool()
{
    auto* number = control<QLineEdit>("Form1", "Edit1");
    auto* name = control<QLineEdit>("Form1", "Edit4");
    // Each Up raises the number by one, and the 3 expected below holds only if the earlier tests
    // left it at 0.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(number, Qt::Key_Up);
    QCOMPARE(number->text(), QStringLiteral("3"));
    const QString toolName = name->text();

    QTest::mouseClick(control<QPushButton>("Form1", "Button38"), Qt::LeftButton);
    QVERIFY(window("Form18")->isVisible());
    QVERIFY(!window("Form1")->isVisible());

    QTest::mouseClick(control<QPushButton>("Form18", "Button1"), Qt::LeftButton);
    QVERIFY(window("Form1")->isVisible());
    QVERIFY(!window("Form18")->isVisible());
    QCOMPARE(number->text(), QStringLiteral("3"));
    QCOMPARE(name->text(), toolName);
}

// Every window's picture is there from start-up, before any window is shown,
// so that moving to a window costs only a show and a hide.
void MainWindowTest::picturesAreLoadedBeforeTheLoop_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("main window") << "Form1" << "Image1" << QSize(800, 501);
    QTest::newRow("font exercise") << "Form21" << "Image1" << QSize(512, 384);
    QTest::newRow("announcement") << "Form18" << "Image2" << QSize(790, 545);
}

void MainWindowTest::picturesAreLoadedBeforeTheLoop()
{
    QFETCH(QString, windowName);
    QFETCH(QString, imageName);
    QFETCH(QSize, pictureSize);
    // The temporary byte array lives until the end of the whole statement, so its pointer stays
    // valid during the call.
    auto* image = window(windowName.toLatin1().constData())->findChild<QLabel*>(imageName);
    QVERIFY(image);
    // A label without a picture has a pixmap of size 0 x 0, so this also fails when nothing was
    // loaded.
    QCOMPARE(image->pixmap().size(), pictureSize);
}

void MainWindowTest::picturesAreDrawnFromTheTopLeft_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QList<QPoint>>("points");

    // Points that no control covers, among them the places of covered labels.
    QTest::newRow("main window") << "Form1" << "Image1" << QSize(800, 501)
                                 << QList<QPoint>{{2, 2}, {400, 286}, {630, 286}, {120, 360}, {790, 5}};
    // The announcement picture is wider and lower than the window: cut off, not centred.
    QTest::newRow("announcement") << "Form18" << "Image2" << QSize(790, 545)
                                  << QList<QPoint>{{2, 2}, {690, 300}, {600, 520}};
}

void MainWindowTest::picturesAreDrawnFromTheTopLeft()
{
    QFETCH(QString, windowName);
    QFETCH(QString, imageName);
    QFETCH(QSize, pictureSize);
    QFETCH(QList<QPoint>, points);

    QWidget* w = window(windowName.toLatin1().constData());
    auto* image = w->findChild<QLabel*>(imageName);
    QVERIFY(image);
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(picture.size(), pictureSize);
    // grab paints the window with its children into an image, whether or not it is on screen.
    const QImage shown = w->grab().toImage();
    // The same point is read in both images, which agrees only if the picture starts at the
    // window's top left and is not scaled. The name is #rrggbb without alpha, so the images may
    // differ in format.
    for (const QPoint& p : points)
        QCOMPARE(QColor(shown.pixel(p)).name(), QColor(picture.pixel(p)).name());
}

void MainWindowTest::pictureCoversTheLabelsAndTheBevelLiesOnIt()
{
    QWidget* w = window("Form1");
    QList<QWidget*> order;
    // A widget's children are listed from the bottom of the stack to the top, so a higher index
    // lies over a lower one. Children that are not widgets have no place in the stack and are left
    // out.
    for (QObject* child : w->children())
        if (child->isWidgetType())
            order << static_cast<QWidget*>(child);
    // Gives -1 for a name that is not found, and for a control nested deeper, as the list holds
    // direct children only.
    auto at = [&](const char* name) { return order.indexOf(w->findChild<QWidget*>(QLatin1String(name))); };
    const int picture = at("Image1");
    QVERIFY(picture >= 0);
    // The test against 0 is needed: a missing label's -1 would also count as below the picture.
    // The controls above need no such test, as -1 is never greater than the bevel's index.
    for (const char* label : {"Label10", "Label1", "Label5", "Label8", "Label9", "Label7", "Label2", "Label3", "Label4"})
        QVERIFY2(at(label) >= 0 && at(label) < picture, label);
    QVERIFY(at("Bevel1") > picture);
    for (const char* above : {"Edit1", "Edit2", "Edit4", "ud1", "Button37", "Button38", "Button39", "Button40",
                              "Button41"})
        QVERIFY2(at(above) > at("Bevel1"), above);
}

void MainWindowTest::iconIsBuiltIn()
{
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // An icon gives a smaller pixmap when it has no image large enough, so the exact size shows
    // that one of at least 32 pixels is there.
    QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
}

// The main window is painted clBtnHighlight, the light scheme's white; a
// desktop whose scheme changes that colour leaves the window as designed.
void MainWindowTest::windowColourKeepsTheDesignsScheme()
{
    QWidget* main = window("Form1");
    const QPalette original = QApplication::palette();
    QPalette scheme = original;
    scheme.setColor(QPalette::Light, QColor(12, 34, 56));
    // The change reaches the windows as a posted event.
    QApplication::setPalette(scheme);
    QCoreApplication::sendPostedEvents();
    const QColor shown = main->palette().color(QPalette::Window);
    // Put back before the comparison, because a failed QCOMPARE leaves the function at once and
    // the later tests would run with the changed palette.
    QApplication::setPalette(original);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown, platform::designScheme().color(QPalette::Light));
}

void MainWindowTest::versionReportTexts_data()
{
    QTest::addColumn<SystemVersion>("version");
    // One text for each message box, in the order they are shown.
    QTest::addColumn<QStringList>("boxes");

    const QString lead = QStringLiteral("تشغيل على ويندوز: ");
    const QString update = QStringLiteral("\n\rتحديث: ");
    QTest::newRow("linux") << SystemVersion{0, 6, 1, 0, QStringLiteral("Debian GNU/Linux 12 (bookworm)")}
                           << QStringList{lead + "6.1 (Build 0) " + update + "Debian GNU/Linux 12 (bookworm)"};
    // A default version is all zeros with no name; the report keeps its labels and ends after the
    // last one.
    QTest::newRow("failed read") << SystemVersion{}
                                 << QStringList{lead + "0.0 (Build 0) " + update};
    // Platform ids 1 and 2 put a box with the family's name before the version line; the other ids
    // give that line alone. The spaces around the A are kept.
    QTest::newRow("9x family") << SystemVersion{1, 4, 10, 2222, QStringLiteral(" A ")}
                               << QStringList{QStringLiteral("Windows 9x   "), lead + "4.10 (Build 2222) " + update + " A "};
    QTest::newRow("NT family") << SystemVersion{2, 5, 1, 2600, QStringLiteral("Service Pack 3")}
                               << QStringList{QStringLiteral("Windows NT xp"),
                                              lead + "5.1 (Build 2600) " + update + "Service Pack 3"};
    // The largest 32-bit unsigned number has to be printed as it is, not as -1.
    QTest::newRow("other id, no service pack") << SystemVersion{3, 10, 0, 4294967295u, QString()}
                                               << QStringList{lead + "10.0 (Build 4294967295) " + update};
}

void MainWindowTest::versionReportTexts()
{
    QFETCH(SystemVersion, version);
    QFETCH(QStringList, boxes);
    const QStringList report = browser::versionReport(version);
    QCOMPARE(report, boxes);
    // Line feed first, then carriage return.
    QVERIFY(report.last().toUtf8().contains("(Build "));
    QVERIFY(report.last().toUtf8().contains(") \x0A\x0D"));
}

void MainWindowTest::versionButtonShowsTheReport()
{
    const QList<testsupport::Modal> boxes =
        testsupport::withModals([] { QTest::mouseClick(control<QPushButton>("Form1", "Button41"), Qt::LeftButton); });
    // Linux has no platform id: only the version line.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].objectName, QStringLiteral("ShowMessage"));
    QCOMPARE(boxes[0].text, browser::versionReport(platform::systemVersion()).last());
    // The comparison above reads the version on both sides and would also hold for a failed read,
    // reported as 0.0; this rules that out.
    QVERIFY(platform::systemVersion().major > 0);
}

void MainWindowTest::systemVersionParsing_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<SystemVersion>("expected");

    const QByteArray debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n";
    QTest::newRow("debian") << "6.1.0-18-amd64" << debian
                            << SystemVersion{0, 6, 1, 0, QStringLiteral("Debian GNU/Linux 12 (bookworm)")};
    // The third part is the build; a fourth part and what follows it are dropped.
    QTest::newRow("four parts") << "5.15.133.1-microsoft-standard-WSL2" << QByteArray("PRETTY_NAME=Ubuntu\n")
                                << SystemVersion{0, 5, 15, 133, QStringLiteral("Ubuntu")};
    // A missing third part counts as 0. The key may be indented, and single quotes are taken off
    // like double ones.
    QTest::newRow("two parts") << "6.7" << QByteArray("NAME=x\n  PRETTY_NAME='Fedora Linux 39'\n")
                               << SystemVersion{0, 6, 7, 0, QStringLiteral("Fedora Linux 39")};
    QTest::newRow("escapes") << "6.8.1" << QByteArray("PRETTY_NAME=\"A \\\"quoted\\\" \\\\ name\"")
                             << SystemVersion{0, 6, 8, 1, QStringLiteral("A \"quoted\" \\ name")};
    QTest::newRow("arabic name") << "6.1.2" << QByteArray("PRETTY_NAME=\"لينكس\"\n")
                                 << SystemVersion{0, 6, 1, 2, QStringLiteral("لينكس")};
    QTest::newRow("nothing read") << QString() << QByteArray() << SystemVersion{};
    // The key has to match as a whole, so PRETTY_NAMES is not taken for it.
    QTest::newRow("no pretty name") << "garbage" << QByteArray("NAME=Debian\nPRETTY_NAMES=no\n") << SystemVersion{};
    // One part beyond the range of its number voids the whole release: the 1 and the 2 become 0 as
    // well.
    QTest::newRow("too large") << "99999999999.1.2" << QByteArray() << SystemVersion{};
}

void MainWindowTest::systemVersionParsing()
{
    QFETCH(QString, release);
    QFETCH(QByteArray, osRelease);
    QFETCH(SystemVersion, expected);
    const SystemVersion v = platform::parseSystemVersion(release, osRelease);
    QCOMPARE(v.platformId, expected.platformId);
    QCOMPARE(v.major, expected.major);
    QCOMPARE(v.minor, expected.minor);
    QCOMPARE(v.build, expected.build);
    QCOMPARE(v.servicePack, expected.servicePack);
}

void MainWindowTest::osReleaseFallsBackToThePackagedFile_data()
{
    QTest::addColumn<bool>("system");   // etc/os-release is there
    QTest::addColumn<bool>("packaged"); // usr/lib/os-release is there
    QTest::addColumn<QString>("name");  // the distribution's name the report shows
    QTest::newRow("both: the system's own") << true << true << "etc";
    QTest::newRow("system's missing: the packaged one") << false << true << "lib";
    QTest::newRow("neither: no name") << false << false << "";
}

void MainWindowTest::osReleaseFallsBackToThePackagedFile()
{
    QFETCH(bool, system);
    QFETCH(bool, packaged);
    QFETCH(QString, name);
    // A new directory for each row, removed with its files at the end, so no file of one row is
    // found by the next.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString etc = root.filePath(QStringLiteral("etc-os-release"));
    const QString lib = root.filePath(QStringLiteral("usr-lib-os-release"));
    if (system)
        testsupport::writeFile(etc, "PRETTY_NAME=etc\n");
    if (packaged)
        testsupport::writeFile(lib, "PRETTY_NAME=lib\n");
    // The order of the paths is the order of preference. Each file holds a different name, so the
    // result tells which one was read.
    QCOMPARE(platform::parseSystemVersion(QString(), platform::readOsRelease({etc, lib})).servicePack, name);
}

void MainWindowTest::exitMovesGrowsAndEndsTheProgram()
{
    QWidget* main = window("Form1");
    // Shown first, or the last check, that the exit hides the window, would prove nothing.
    main->show();
    const QPoint place = main->pos();
    const QSize size = main->size();
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);

    // Where the command leaves the window, seen as its handler returns (the
    // platform may still report older geometry of the hidden window afterwards).
    QPoint placeAfter;
    QSize sizeAfter;
    // Queued now and run once exec has started: a quit asked for before the loop runs has no
    // effect, and exec would then not return.
    QTimer::singleShot(0, main, [&] {
        QTest::mouseClick(control<QPushButton>("Form1", "Button37"), Qt::LeftButton);
        placeAfter = main->pos();
        sizeAfter = main->size();
    });
    // Returns only once the exit command has ended the program's event loop.
    QCOMPARE(qApp->exec(), 0);

    QCOMPARE(quitting.count(), 1);
    // The exit moves the window 900 to the right and 20 down, so one at 100,50 ends at 1000,70,
    // and makes it 20 wider and higher.
    QCOMPARE(placeAfter, place + QPoint(900, 20));
    QCOMPARE(sizeAfter, size + QSize(20, 20));
    QVERIFY(!main->isVisible());
}

TUTOR_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
