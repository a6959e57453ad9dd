// The keyboard's focus can be seen wherever the learner works by the
// keyboard: on every control Tab reaches, in every window of the program,
// the windows beside the designs and the dialogs and boxes included, each
// place along the control's outline has a pixel of the focus mark that stands
// out by at least 3:1 (WCAG 2's contrast for what is not text) from what lay
// there before, a window's colour or the main window's picture, in the
// desktop's light scheme and in a dark one. A window with one stop shows it
// too, as soon as it is opened or used by a key; a click takes it away.
#include "OtherWindows.h"
#include "TestApp.h"

#include "platform/core/FocusRing.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>

namespace {

constexpr double kLeastContrast = 3.0;
// How far in and out from a control's outline its mark is looked for.
constexpr int kReach = 4;


QWidget* ring(QWidget* window)
{
    return window->findChild<QWidget*>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
}

// The places along a control's outline where nothing the focus drew stands
// out from what lies under it: for each pixel of the outline, the line of
// pixels across it, a few in and a few out (where the control meets the
// window's edge, the mark lies on the control's own edge), is looked along
// for one. What lies under the mark is the window with the mark taken away,
// the control still focused.
QString faintPlaces(QWidget* window, QWidget* control)
{
    // A dialog may still be laying itself out (a file dialog as its folder's
    // list comes in, later on a busy machine): the pictures are taken again
    // until the control stands where it stood when they were taken.
    const auto outline = [&] { return QRect(control->mapTo(window, QPoint(0, 0)), control->size()); };
    QImage focused;
    QImage under;
    QRect r;
    for (int attempt = 0; attempt < 20; ++attempt) {
        r = outline();
        focused = window->grab().toImage();
        QWidget* mark = ring(window);
        const bool shown = mark && mark->isVisible();
        if (shown)
            mark->hide();
        under = window->grab().toImage();
        if (shown)
            mark->show();
        if (outline() == r)
            break;
        QTest::qWait(50);
    }

    const QRect inside = focused.rect();
    int places = 0;
    int faint = 0;
    double worst = 21.0;
    const auto look = [&](QPoint at, QPoint outward) {
        double best = 1.0;
        for (int i = -kReach; i <= kReach; ++i) {
            const QPoint p = at + i * outward;
            if (!inside.contains(p) || focused.pixel(p) == under.pixel(p))
                continue;
            best = std::max(best, platform::contrastRatio(QColor(focused.pixel(p)), QColor(under.pixel(p))));
        }
        ++places;
        worst = std::min(worst, best);
        if (best < kLeastContrast)
            ++faint;
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        look(QPoint(x, r.top()), QPoint(0, -1));
        look(QPoint(x, r.bottom()), QPoint(0, 1));
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        look(QPoint(r.left(), y), QPoint(-1, 0));
        look(QPoint(r.right(), y), QPoint(1, 0));
    }
    if (faint == 0)
        return QString();
    return QStringLiteral("%1 %2 at %3,%4 %5x%6: %7 of %8 places along its outline without 3:1 (worst %9:1)")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName())
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
        .arg(faint).arg(places).arg(worst, 0, 'f', 2);
}

// Goes through the window's stops by Tab, as the learner does, and gives
// what is wrong with the focus on each; an empty list when the window has
// no stop.
QStringList walkByTab(QWidget* window, int* stops)
{
    QStringList faults;
    *stops = 0;
    // A dialog takes the focus a moment after it is shown.
    (void)QTest::qWaitFor([&] {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == window;
    });
    QWidget* start = QApplication::focusWidget();
    QTest::keyClick(start ? start : window, Qt::Key_Tab);
    QSet<QWidget*> seen;
    for (int i = 0; i < 300; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != window || seen.contains(focused))
            break;
        seen << focused;
        ++*stops;
        QCoreApplication::processEvents();
        const QString faint = faintPlaces(window, focused);
        if (!faint.isEmpty())
            faults << faint;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return faults;
}



// Whether the focused control of the window shows its mark now.
bool markShown(QWidget* window)
{
    QWidget* control = QApplication::focusWidget();
    return control && control->window() == window && faintPlaces(window, control).isEmpty();
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT

private slots:
    void contrastIsTheWebsMeasure_data();
    void contrastIsTheWebsMeasure();
    void ringColoursStandOutOnAnyGround();
    void everyStopOfEveryWindow_data();
    void everyStopOfEveryWindow();
    void besideTheDesigns_data();
    void besideTheDesigns();
    void dialogsAndBoxes_data();
    void dialogsAndBoxes();
    void oneStopWindowShowsItsFocus_data();
    void oneStopWindowShowsItsFocus();
    void cleanup();
};

void FocusTest::cleanup()
{
    testsupport::useScheme(false);
}

// The measure the other checks rest on, against figures worked out by hand
// from the WCAG 2 formula.
void FocusTest::contrastIsTheWebsMeasure_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
    QTest::newRow("#777777 on white, the lighter given first") << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << 4.48;
}

void FocusTest::contrastIsTheWebsMeasure()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(platform::contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(platform::contrastRatio(a, b))));
}

// Whatever colour a window is given (the colour exercises give it any), the
// inner colour stands out from it; and whatever lies under the ring, one of
// its two colours stands out from that.
void FocusTest::ringColoursStandOutOnAnyGround()
{
    QList<QColor> colours;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                colours << QColor(r, g, b);
    colours << QColor(0x30, 0x8c, 0xc6) << QColor(0x77, 0x77, 0x77) << QColor(0x76, 0x76, 0x76);
    for (const QColor& under : colours) {
        const platform::FocusRingColours ring = platform::focusRingColours(under);
        QVERIFY2(platform::contrastRatio(ring.inner, under) >= kLeastContrast, qPrintable(under.name()));
        for (const QColor& ground : colours)
            QVERIFY2(std::max(platform::contrastRatio(ring.inner, ground), platform::contrastRatio(ring.outer, ground))
                         >= kLeastContrast,
                     qPrintable(ground.name()));
    }
}

void FocusTest::everyStopOfEveryWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("dark");
    for (bool dark : {false, true})
        for (QWidget* w : shell::windows())
            QTest::newRow(qPrintable(w->objectName() + (dark ? QStringLiteral(", dark") : QString())))
                << w->objectName() << dark;
}

void FocusTest::everyStopOfEveryWindow()
{
    QFETCH(QString, form);
    QFETCH(bool, dark);
    testsupport::useScheme(dark);
    QWidget* window = testsupport::window(form);
    if (!window->isEnabled())
        QSKIP("the design disables this window");
    testsupport::showOnly(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    int stops = 0;
    const QStringList faults = walkByTab(window, &stops);
    if (stops == 0)
        QSKIP("nothing in this window takes the focus");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Opened by their keys, as the learner opens them.
void FocusTest::besideTheDesigns_data()
{
    testsupport::besideTheDesignsInBothSchemes();
}

void FocusTest::besideTheDesigns()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, dark);
    testsupport::useScheme(dark);
    QWidget* window = testsupport::openBesideTheDesigns(name, key, modifiers);
    QVERIFY(window);
    int stops = 0;
    const QStringList faults = walkByTab(window, &stops);
    window->close();
    QVERIFY(stops > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Opened as the learner opens them; answered once gone through.
void FocusTest::dialogsAndBoxes_data()
{
    testsupport::dialogsInBothSchemes();
}

void FocusTest::dialogsAndBoxes()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QFETCH(bool, dark);
    testsupport::useScheme(dark);
    QStringList faults;
    int stops = 0;
    QCOMPARE(testsupport::lookIntoDialog(form, button, [&](QWidget* modal) { faults = walkByTab(modal, &stops); }), 1);
    QVERIFY(stops > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The level choice, whose one stop is "السابق" until a level is chosen:
// opened by a key, its focus shows at once, and after a Tab that cannot move
// it; opened by a click it looks as designed until a key is pressed in it;
// a click in it takes the mark away.
void FocusTest::oneStopWindowShowsItsFocus_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("opened by Space") << true;
    QTest::newRow("opened by a click") << false;
}

void FocusTest::oneStopWindowShowsItsFocus()
{
    QFETCH(bool, byKey);
    QWidget* main = testsupport::window(QStringLiteral("Form1"));
    QWidget* levels = testsupport::window(QStringLiteral("Form19"));
    testsupport::showOnly(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    auto* test = main->findChild<QPushButton*>(QStringLiteral("Button39"));
    if (byKey) {
        test->setFocus(Qt::TabFocusReason);
        QTest::keyClick(test, Qt::Key_Space);
    } else {
        QTest::mouseClick(test, Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitForWindowActive(levels));
    auto* back = levels->findChild<QPushButton*>(QStringLiteral("Button2"));
    QCOMPARE(QApplication::focusWidget(), back);
    QCOMPARE(markShown(levels), byKey);

    QTest::keyClick(back, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), back);
    QVERIFY(markShown(levels));

    QTest::mouseClick(levels, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QVERIFY(!markShown(levels));
    QVERIFY(!ring(levels)->isVisible());
}

TUTOR_TEST_MAIN(FocusTest)
#include "tst_focus.moc"
