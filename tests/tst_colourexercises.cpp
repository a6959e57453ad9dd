// The exercise windows that paint themselves: the colour box, the track bars
// and the colour dialog with its colour cycle.
#include "Modal.h"
#include "TestApp.h"

#include "exercises/Unit12.h"
#include "platform/core/Colour.h"
#include "platform/widgets/ColourBox.h"
#include "shell/Registry.h"

#include <QColorDialog>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using platform::Colour;
using namespace platform::colours;

namespace {

using testsupport::window;

// Finds a child by object name and by type T in one window of the program. A missing control ends
// the run through qFatal, and so does one of that name but another type, so callers use the result
// without a null check.
template <class T>
T* control(const char* window, const char* name)
{
    // The parameter hides the function window named in the using declaration, so the call has to
    // be qualified.
    T* c = testsupport::window(window)->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no %s in %s", name, window);
    return c;
}

void click(const char* window, const char* button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// What the learner sees of a window's background: a point no control covers.
QColor backgroundSeen(QWidget* w)
{
    // grab renders the widget, so the result is a painted pixel and not the colour the window was
    // told to have. In a window 400 wide the point is (397, 3).
    return w->grab().toImage().pixelColor(w->width() - 3, 3);
}

using testsupport::showOnly;

// Answers the colour dialog with a colour, after noting the colour it opened with.
struct DialogAnswer {
    // The callers pass this object through std::ref, so openedWith is written to their own copy
    // and can be read after the dialog has closed.
    explicit DialogAnswer(QColor c, bool acceptIt = true) : choose(c), accept(acceptIt) {}
    QColor choose;
    bool accept;
    QColor openedWith;

    void operator()(QWidget* modal)
    {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        // Read before setCurrentColor, which would overwrite it.
        openedWith = dialog->currentColor();
        dialog->setCurrentColor(choose);
        // The choice is set before a reject too, so a cancel is tried on a dialog that really
        // holds another colour.
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    }
};

} // namespace

// Qt Test runs the slots in the order declared, and the windows live on between them, so a slot
// starts from the state left by the one before. trackBarWindowAtFirstVisit has to stay first, and
// cycleButtonFromTheStart has to come before the other slots that paint Form12.
class ColourExercisesTest : public QObject {
    Q_OBJECT
private slots:
    // First: the window as the start-up left it.
    void trackBarWindowAtFirstVisit()
    {
        showOnly(window("Form8"));
        for (const char* edit : {"Edit1", "Edit2", "Edit3"})
            QCOMPARE(control<QLineEdit>("Form8", edit)->text(), QStringLiteral("0"));
        QCOMPARE(platform::widgetColour(window("Form8")), clActiveCaption);
        // findChild compares names exactly, so the uneven spelling of these three has to stay.
        for (const char* bar : {"t1", "TR2", "TR3"}) {
            auto* s = control<QSlider>("Form8", bar);
            QCOMPARE(s->tickInterval(), 1);
            QVERIFY(s->tickPosition() != QSlider::NoTicks);
        }
    }

    // The rows share one window, so each starts in the colour the row before left: the black row
    // begins on magenta.
    void trackBarsMixTheColourOnlyOnTheButton_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("magenta") << 255 << 0 << 255;
        QTest::newRow("all zero is black") << 0 << 0 << 0;
        // Three different values show a swap of channels. Magenta would hide red and blue changing
        // places, and black would hide any swap.
        QTest::newRow("mixed") << 12 << 200 << 7;
    }
    void trackBarsMixTheColourOnlyOnTheButton()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QWidget* w = window("Form8");
        showOnly(w);
        const Colour before = platform::widgetColour(w);
        control<QSlider>("Form8", "t1")->setValue(red);
        control<QSlider>("Form8", "TR2")->setValue(green);
        control<QSlider>("Form8", "TR3")->setValue(blue);
        QCOMPARE(control<QLineEdit>("Form8", "Edit1")->text(), QString::number(red));
        QCOMPARE(control<QLineEdit>("Form8", "Edit2")->text(), QString::number(green));
        QCOMPARE(control<QLineEdit>("Form8", "Edit3")->text(), QString::number(blue));
        // The edits have followed the sliders by now, but the window still has the colour read
        // before they moved. Only the click on Button2 applies the three values.
        QCOMPARE(platform::widgetColour(w), before);
        click("Form8", "Button2");
        QCOMPARE(platform::widgetColour(w), Colour::rgb(red, green, blue));
        QCOMPARE(backgroundSeen(w), QColor(red, green, blue));
    }

    // Arrow keys step one, page keys two; the edit follows each step.
    void trackBarKeys()
    {
        // The last row of the slot before left this slider at 12, so a start is set here: 10, then
        // 12 after the page key, then 13 after the arrow.
        auto* t1 = control<QSlider>("Form8", "t1");
        t1->setValue(10);
        QTest::keyClick(t1, Qt::Key_PageUp);
        QCOMPARE(t1->value(), 12);
        QTest::keyClick(t1, Qt::Key_Right);
        QCOMPARE(t1->value(), 13);
        QCOMPARE(control<QLineEdit>("Form8", "Edit1")->text(), QStringLiteral("13"));
    }

    // The link runs from the slider to the edit and not back. 200 is a value the slider could
    // take, as it accepts 255 elsewhere, so a link back would show as a move.
    void typingIntoAnEditMovesNothing()
    {
        QWidget* w = window("Form8");
        auto* t1 = control<QSlider>("Form8", "t1");
        auto* edit = control<QLineEdit>("Form8", "Edit1");
        const int position = t1->value();
        const Colour colour = platform::widgetColour(w);
        // Clearing changes the text as well, so position and colour are read before it: a move
        // caused by the clearing would also be caught.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("200"));
        QCOMPARE(edit->text(), QStringLiteral("200"));
        QCOMPARE(t1->value(), position);
        QCOMPARE(platform::widgetColour(w), colour);
    }

    void colourCycle_data()
    {
        QTest::addColumn<Colour>("now");
        QTest::addColumn<Colour>("next");
        QTest::newRow("start") << clActiveCaption << clGreen;
        QTest::newRow("green") << clGreen << clBlack;
        QTest::newRow("black") << clBlack << clBlue;
        QTest::newRow("blue") << clBlue << clRed;
        // Red ends the cycle; it does not lead back to the start.
        QTest::newRow("red stays") << clRed << clRed;
        // One step off blue in one channel. The match is exact, so a colour outside the cycle
        // comes back as it went in.
        QTest::newRow("next to blue") << Colour::rgb(0, 0, 254) << Colour::rgb(0, 0, 254);
        // Only the role starts the cycle, not a colour that looks the same.
        QTest::newRow("caption's rgb") << Colour::rgb(clActiveCaption.resolve()) << Colour::rgb(clActiveCaption.resolve());
        QTest::newRow("another role") << clHighlight << clHighlight;
    }
    void colourCycle()
    {
        QFETCH(Colour, now);
        QFETCH(Colour, next);
        // The rule is called as a plain function, without a window; the next slot expects the same
        // order from the button.
        QCOMPARE(nextCycleColour(now), next);
    }

    void cycleButtonFromTheStart()
    {
        QWidget* w = window("Form12");
        showOnly(w);
        QCOMPARE(platform::widgetColour(w), clActiveCaption);
        QList<Colour> seen;
        // Four clicks reach red. The fifth shows that red stays.
        for (int i = 0; i < 5; ++i) {
            click("Form12", "Button3");
            seen << platform::widgetColour(w);
        }
        // The outer parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(seen, (QList<Colour>{clGreen, clBlack, clBlue, clRed, clRed}));
    }

    // The dialog opens at its designed colour, keeps the colour last accepted,
    // and a cancel changes nothing; the cycle goes on from a dialog colour.
    void colourDialogThenCycle()
    {
        QWidget* w = window("Form12");
        showOnly(w);
        DialogAnswer blue(QColor(0, 0, 255));
        auto seen = testsupport::withModals([] { click("Form12", "Button1"); }, std::ref(blue));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].className, QStringLiteral("QColorDialog"));
        // This is the dialog's own colour, not the window's: the slot before left the window red.
        QCOMPARE(blue.openedWith, QColor(128, 128, 255));
        // The dialog gives plain rgb (0, 0, 255), which has to equal clBlue for the cycle to go on
        // to red.
        QCOMPARE(platform::widgetColour(w), clBlue);
        click("Form12", "Button3");
        QCOMPARE(platform::widgetColour(w), clRed);

        DialogAnswer cancelled(QColor(9, 9, 9), false);
        testsupport::withModals([] { click("Form12", "Button1"); }, std::ref(cancelled));
        // The window has turned red since, yet the dialog opens in blue: it keeps the colour last
        // accepted and does not take the window's.
        QCOMPARE(cancelled.openedWith, QColor(0, 0, 255));
        QCOMPARE(platform::widgetColour(w), clRed);

        DialogAnswer nearBlue(QColor(0, 0, 254));
        testsupport::withModals([] { click("Form12", "Button1"); }, std::ref(nearBlue));
        // Still blue, so the cancelled (9, 9, 9) was not kept.
        QCOMPARE(nearBlue.openedWith, QColor(0, 0, 255));
        click("Form12", "Button3");
        QCOMPARE(platform::widgetColour(w), Colour::rgb(0, 0, 254));
        QCOMPARE(backgroundSeen(w), QColor(0, 0, 254));
    }

    // Enter presses the button with the focus, and the dialog button otherwise.
    void enterOpensTheDialogUnlessAnotherButtonHasTheFocus_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("dialog button") << "Button1" << true;
        QTest::newRow("no button") << "" << true;
        QTest::newRow("cycle button") << "Button3" << false;
    }
    void enterOpensTheDialogUnlessAnotherButtonHasTheFocus()
    {
        QFETCH(QString, focused);
        QFETCH(bool, dialog);
        QWidget* w = window("Form12");
        showOnly(w);
        // Back to the start of the cycle, so that one press of Button3 gives clGreen whatever the
        // row before left.
        platform::setWidgetColour(w, clActiveCaption);
        QWidget* target = w;
        if (!focused.isEmpty()) {
            target = w->findChild<QPushButton*>(focused);
            target->setFocus();
        } else if (w->focusWidget()) {
            // Takes the focus from a control that still has it, so that the key goes to the window
            // itself.
            w->focusWidget()->clearFocus();
        }
        const auto seen = testsupport::withModals([&] { QTest::keyClick(target, Qt::Key_Return); },
                                                  [](QWidget* m) { testsupport::reject(m); });
        QCOMPARE(seen.size(), dialog ? 1 : 0);
        // An opened dialog is rejected, which leaves the colour alone. Without a dialog, the key
        // has pressed Button3 and moved the cycle one step.
        QCOMPARE(platform::widgetColour(w), dialog ? clActiveCaption : clGreen);
    }

    // Picking a colour paints the window in it; a system colour is the one of
    // the scheme the designs were drawn in, and stays so when the desktop's
    // scheme changes.
    void colourBoxPaintsItsWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("system colour") << "clWindow" << platform::designScheme().color(QPalette::Base);
        QTest::newRow("rgb colour") << "clRed" << QColor(255, 0, 0);
    }
    void colourBoxPaintsItsWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QColor, shown);
        QWidget* w = window("Form5");
        showOnly(w);
        auto* box = control<platform::ColourBox>("Form5", "ColorBox1");
        // The learner steps onto the entry with the arrow key.
        box->setCurrentIndex(box->findText(entry) - 1);
        // The box was set one entry too high, so a single Down lands on the entry: for one at
        // index 7 it starts at 6.
        QTest::keyClick(box, Qt::Key_Down);
        const Colour picked = Colour::fromName(entry);
        QCOMPARE(platform::widgetColour(w), picked);
        QCOMPARE(backgroundSeen(w), shown);

        const QPalette old = QApplication::palette();
        QPalette scheme = old;
        // Base is the role that the clWindow row expects to see, so a box that followed the
        // desktop would now paint (200, 10, 90).
        scheme.setColor(QPalette::Base, QColor(200, 10, 90));
        QApplication::setPalette(scheme);
        QCoreApplication::processEvents();
        // The pixel is kept and the old palette put back before anything is compared. A failing
        // QCOMPARE returns at once and would leave the changed palette to the later slots.
        const QColor seen = backgroundSeen(w);
        QApplication::setPalette(old);
        QCoreApplication::processEvents();
        QCOMPARE(seen, shown);
        QCOMPARE(platform::widgetColour(w), picked);
    }

    // Each window keeps the colour it was given through a visit elsewhere,
    // and no window's colour reaches another window.
    void eachWindowKeepsItsOwnColour()
    {
        // One window of the round: exit is the button that leads back to the main window, colour
        // what the window must still have at the end.
        struct Painted {
            const char* window;
            const char* exit;
            Colour colour;
        };
        const Painted painted[] = {
            {"Form5", "Button1", clTeal},
            {"Form8", "Button1", Colour::rgb(1, 2, 3)},
            {"Form12", "Button2", clGreen},
        };
        const Colour mainColour = platform::widgetColour(window("Form1"));
        showOnly(window("Form5"));
        auto* box = control<platform::ColourBox>("Form5", "ColorBox1");
        box->setCurrentIndex(box->findText("clTeal") - 1);
        QTest::keyClick(box, Qt::Key_Down);
        showOnly(window("Form8"));
        control<QSlider>("Form8", "t1")->setValue(1);
        control<QSlider>("Form8", "TR2")->setValue(2);
        control<QSlider>("Form8", "TR3")->setValue(3);
        click("Form8", "Button2");
        showOnly(window("Form12"));
        platform::setWidgetColour(window("Form12"), clActiveCaption);
        click("Form12", "Button3");

        // Each window is left by its own exit button and shown again. The colours are compared
        // only after the whole round, so a colour that reached a window visited earlier is seen
        // too.
        for (const Painted& p : painted) {
            showOnly(window(p.window));
            click(p.window, p.exit);
            QVERIFY(window("Form1")->isVisible());
            QVERIFY(!window(p.window)->isVisible());
            showOnly(window(p.window));
        }
        for (const Painted& p : painted)
            QCOMPARE(platform::widgetColour(window(p.window)), p.colour);
        QCOMPARE(platform::widgetColour(window("Form1")), mainColour);
        // The windows that were not painted must still have the colour named in their "colour"
        // property; those without the property are passed over.
        for (QWidget* w : shell::windows()) {
            const bool mine = std::any_of(std::begin(painted), std::end(painted),
                                          [&](const Painted& p) { return w->objectName() == QLatin1String(p.window); });
            const QString designed = w->property("colour").toString();
            if (!mine && !designed.isEmpty())
                QCOMPARE(platform::widgetColour(w), Colour::fromName(designed));
        }
    }
};

// The class with Q_OBJECT stands in a .cpp, so its moc output has to be included here, below the
// class.
TUTOR_TEST_MAIN(ColourExercisesTest)
#include "tst_colourexercises.moc"
