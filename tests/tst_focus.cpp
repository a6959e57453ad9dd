// The keyboard's focus can be seen on every window, whatever its colour: the
// pixels that change when a control takes the focus by Tab stand out from the
// window's colour by at least 3:1 (WCAG 2's contrast for what is not text),
// in the desktop's light scheme and in a dark one.
#include "Schemes.h"
#include "TestApp.h"

#include "platform/core/FocusRing.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QTest>

namespace {

constexpr double kLeastContrast = 3.0;

// The first control of the window that the keyboard reaches.
QWidget* firstStop(QWidget* window)
{
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == window)
            return w;
    return nullptr;
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT

private slots:
    void contrastIsTheWebsMeasure_data();
    void contrastIsTheWebsMeasure();
    void focusStandsOutFromTheWindow_data();
    void focusStandsOutFromTheWindow();
    void ringColourStandsOutFromAnyColour();
};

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

void FocusTest::focusStandsOutFromTheWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("dark");
    for (bool dark : {false, true})
        for (QWidget* w : shell::windows())
            QTest::newRow(qPrintable(w->objectName() + (dark ? QStringLiteral(", dark") : QString())))
                << w->objectName() << dark;
}

void FocusTest::focusStandsOutFromTheWindow()
{
    QFETCH(QString, form);
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? testsupport::darkPalette() : QApplication::style()->standardPalette());
    QWidget* window = testsupport::window(form);
    if (!window->isEnabled())
        QSKIP("the design disables this window");
    testsupport::showOnly(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* control = firstStop(window);
    if (!control)
        QSKIP("nothing in this window takes the focus");

    // Reached by the keyboard: from the control before it, by Tab.
    QWidget* before = control->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    if (QApplication::focusWidget() != control) {
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(control, Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), control);
    const QImage focused = window->grab().toImage();
    control->clearFocus();
    QCoreApplication::processEvents();
    const QImage unfocused = window->grab().toImage();

    // The pixels around and on the control that the focus changed.
    const QColor background = window->palette().color(QPalette::Window);
    const QRect around = QRect(control->mapTo(window, QPoint(0, 0)), control->size()).adjusted(-4, -4, 4, 4)
                             & QRect(QPoint(0, 0), focused.size());
    int standingOut = 0;
    double best = 1.0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                const double c = platform::contrastRatio(QColor(focused.pixel(x, y)), background);
                best = std::max(best, c);
                if (c >= kLeastContrast)
                    ++standingOut;
            }
    // At least a line as long as half the control's outline.
    const int needed = control->width() + control->height();
    QVERIFY2(standingOut >= needed,
             qPrintable(QStringLiteral("%1 on %2: %3 pixels stand out by 3:1 of %4 needed (best %5:1)")
                            .arg(control->objectName(), background.name())
                            .arg(standingOut)
                            .arg(needed)
                            .arg(best, 0, 'f', 2)));
}

void FocusTest::ringColourStandsOutFromAnyColour()
{
    // Whatever colour a window is given (the colour exercises give it any),
    // and whatever the scheme's own colours are.
    const QColor colours[] = {Qt::black, Qt::white, QColor(0x30, 0x8c, 0xc6), QColor(0x77, 0x77, 0x77),
                              QColor(0x3d, 0xae, 0xe9), Qt::red, Qt::yellow, QColor(0x80, 0, 0)};
    for (const QColor& window : colours)
        for (const QColor& highlight : colours)
            for (const QColor& text : colours) {
                QPalette p;
                p.setColor(QPalette::Window, window);
                p.setColor(QPalette::Highlight, highlight);
                p.setColor(QPalette::WindowText, text);
                QVERIFY(platform::contrastRatio(platform::focusRingColour(p), window) >= kLeastContrast);
            }
}

TUTOR_TEST_MAIN(FocusTest)
#include "tst_focus.moc"
