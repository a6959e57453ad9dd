// Colours: RGB values and system colours, the widgets painted in them, and the colour box.
#include <QTest>

#include "platform/core/Colour.h"
#include "platform/widgets/ColourBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::Colour;
using namespace platform::colours;

// addColumn and QFETCH pass values through Qt's meta-type system, so the enum used for the role
// column is declared to it here.
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

// Swaps the application palette for one whose roles are all unlike the
// usual schemes, and puts the old one back at the end of the scope.
class SchemeChange {
public:
    SchemeChange() : old_(QApplication::palette())
    {
        QPalette p = old_;
        p.setColor(QPalette::Highlight, QColor(12, 34, 56));
        p.setColor(QPalette::Base, QColor(200, 10, 90));
        p.setColor(QPalette::Button, QColor(70, 140, 20));
        p.setColor(QPalette::WindowText, QColor(90, 0, 160));
        QApplication::setPalette(p);
        // Palette changes reach widgets as events. Running the queue here means that checks placed
        // right after the constructor see widgets which have already reacted.
        QCoreApplication::processEvents();
    }
    // Runs at the end of the enclosing scope, also when a failed QCOMPARE returns early, so the
    // next test starts from the old palette again.
    ~SchemeChange()
    {
        QApplication::setPalette(old_);
        QCoreApplication::processEvents();
    }

private:
    QPalette old_;
};

// Renders the widget without showing it and reads a pixel near the bottom right corner: (57, 37)
// for a 60 by 40 window. A widget under 3 pixels wide or high would give negative coordinates.
QColor backgroundSeen(QWidget* w)
{
    return w->grab().toImage().pixelColor(w->width() - 3, w->height() - 3);
}

} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row.
class ColourTest : public QObject {
    Q_OBJECT
private slots:
    void comparesByValue_data()
    {
        QTest::addColumn<Colour>("a");
        QTest::addColumn<Colour>("b");
        QTest::addColumn<bool>("equal");
        const QColor caption = clActiveCaption.resolve();
        QTest::newRow("same rgb") << Colour::rgb(0, 0, 255) << clBlue << true;
        QTest::newRow("one step off") << Colour::rgb(0, 0, 254) << clBlue << false;
        QTest::newRow("same role") << Colour::fromName("clActiveCaption") << clActiveCaption << true;
        // Both sides look the same at this moment, since the RGB value was just resolved from the
        // role, yet they must differ: only the role follows a later scheme.
        QTest::newRow("role and its rgb") << clActiveCaption << Colour::rgb(caption) << false;
        // These two read the same palette role, Highlight, so equality goes by the system colour
        // itself and not by where it looks up its value.
        QTest::newRow("two roles") << clActiveCaption << clHighlight << false;
        QTest::newRow("black and a role") << clBlack << clWindowText << false;
    }
    void comparesByValue()
    {
        QFETCH(Colour, a);
        QFETCH(Colour, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(a != b, !equal);
    }

    void namesReadBack_data()
    {
        QTest::addColumn<Colour>("colour");
        for (const auto* list : {&platform::standardColours(), &platform::extendedColours(),
                                 &platform::systemColours()})
            for (const Colour& c : *list)
                QTest::newRow(qPrintable(c.name())) << c;
    }
    void namesReadBack()
    {
        QFETCH(Colour, colour);
        QVERIFY(colour.name().startsWith("cl"));
        // Equality tells a role from an RGB value, so a system colour whose name came back as
        // plain RGB would fail here even with the right shade.
        QCOMPARE(Colour::fromName(colour.name()), colour);
    }

    void namedRgbValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("rgb");
        QTest::newRow("clBlack") << "clBlack" << QColor(0, 0, 0);
        QTest::newRow("clRed") << "clRed" << QColor(255, 0, 0);
        QTest::newRow("clGreen") << "clGreen" << QColor(0, 128, 0);
        QTest::newRow("clBlue") << "clBlue" << QColor(0, 0, 255);
        QTest::newRow("clNavy") << "clNavy" << QColor(0, 0, 128);
        QTest::newRow("clMaroon") << "clMaroon" << QColor(128, 0, 0);
        // Hexadecimal pairs in the order red, green, blue: 10 is 16, 20 is 32 and 30 is 48.
        QTest::newRow("hex") << "#102030" << QColor(16, 32, 48);
    }
    void namedRgbValues()
    {
        QFETCH(QString, name);
        QFETCH(QColor, rgb);
        const Colour c = Colour::fromName(name);
        QVERIFY(!c.isSystem());
        QCOMPARE(c.resolve(), rgb);
    }

    // The roles the windows use, each looked up in the scheme of the moment.
    void systemRolesResolveInTheGivenPalette_data()
    {
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("clActiveCaption") << clActiveCaption << QPalette::Highlight;
        QTest::newRow("clHighlight") << clHighlight << QPalette::Highlight;
        QTest::newRow("clHighlightText") << clHighlightText << QPalette::HighlightedText;
        QTest::newRow("clBtnFace") << clBtnFace << QPalette::Button;
        QTest::newRow("clBtnHighlight") << clBtnHighlight << QPalette::Light;
        QTest::newRow("clWindowFrame") << clWindowFrame << QPalette::Shadow;
        QTest::newRow("clInfoText") << clInfoText << QPalette::ToolTipText;
        QTest::newRow("clWindowText") << clWindowText << QPalette::WindowText;
        QTest::newRow("clWindow") << clWindow << QPalette::Base;
    }
    void systemRolesResolveInTheGivenPalette()
    {
        QFETCH(Colour, colour);
        QFETCH(QPalette::ColorRole, role);
        QPalette p;
        // Without a group, setColor sets the role for active, inactive and disabled alike, so it
        // does not matter which of them resolve reads.
        p.setColor(role, QColor(1, 2, 3));
        QVERIFY(colour.isSystem());
        QCOMPARE(colour.resolve(p), QColor(1, 2, 3));
    }

    // A window with controls on it, painted in a system colour, follows a later
    // change of the desktop scheme; one painted in RGB keeps its colour.
    void paintedWindowsFollowTheScheme()
    {
        QWidget system, fixed;
        for (QWidget* w : {&system, &fixed}) {
            new QPushButton(QStringLiteral("x"), w);
            w->resize(60, 40);
        }
        platform::setWidgetColour(&system, clWindow);
        platform::setWidgetColour(&fixed, Colour::rgb(10, 200, 30));
        {
            // Both windows got their colours under the old scheme. The first must now show the new
            // Base, while the second has no role to look up.
            SchemeChange scheme;
            QCOMPARE(backgroundSeen(&system), QColor(200, 10, 90));
            QCOMPARE(backgroundSeen(&fixed), QColor(10, 200, 30));
            QCOMPARE(platform::widgetColour(&system), clWindow);
        }
        // The old scheme is back once the block ends. Its Base differs between desktops, so the
        // expected value is read from the live palette.
        QCOMPARE(backgroundSeen(&system), QApplication::palette().color(QPalette::Base));
    }

    void fontColourFollowsTheSchemeAndRgbStays()
    {
        QWidget window;
        auto* role = new QLabel(QStringLiteral("a"), &window);
        auto* red = new QLabel(QStringLiteral("b"), &window);
        platform::setFontColour(role, clWindowText);
        platform::setFontColour(red, clRed);
        // Declared after the window, so it is destroyed first and the labels are still alive when
        // the palette is put back.
        SchemeChange scheme;
        QCOMPARE(role->palette().color(QPalette::WindowText), QColor(90, 0, 160));
        QCOMPARE(red->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(platform::fontColour(red), clRed);
    }

    // A control's own colour does not stop it from taking the rest of its
    // window's palette, and the window's colour does not cover the control's.
    void controlKeepsItsOwnColourInAPaintedWindow()
    {
        QWidget window;
        auto* child = new QWidget(&window);
        platform::setWidgetColour(child, clMaroon);
        platform::setWidgetColour(&window, clGreen);
        QCOMPARE(child->palette().color(QPalette::Window), QColor(128, 0, 0));
        // The check above covers a window painted after its control; this second change covers a
        // window painted again later. Maroon, (128, 0, 0), must survive both.
        platform::setWidgetColour(&window, clBlue);
        QCOMPARE(child->palette().color(QPalette::Window), QColor(128, 0, 0));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 0, 255));
    }

    void colourBoxStartsAtBlackWithASwatchAndNameForEachEntry()
    {
        platform::ColourBox box;
        QCOMPARE(box.selected(), clBlack);
        QCOMPARE(box.currentText(), QStringLiteral("clBlack"));
        for (const Colour& c : {clMoneyGreen, clActiveCaption, clMenuBar, clWhite}) {
            const int i = box.findText(c.name());
            QVERIFY2(i >= 0, qPrintable(c.name()));
            QVERIFY(!box.itemIcon(i).isNull());
        }
    }

    // Picking with the keyboard is the learner's choice: it reports a change.
    // Setting the selection from code does not.
    void colourBoxReportsOnlyTheLearnersPick()
    {
        platform::ColourBox box;
        int changes = 0;
        connect(&box, &platform::ColourBox::change, [&] { ++changes; });
        // The box starts at clBlack, so this really moves the selection, and the zero count cannot
        // come from setting the same entry again.
        box.setSelected(clBtnFace);
        QCOMPARE(box.selected(), clBtnFace);
        QCOMPARE(changes, 0);
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(changes, 1);
        QVERIFY(box.selected() != clBtnFace);
        // Down moves to the next entry, so this needs clBtnFace to be followed by another system
        // colour in the list.
        QVERIFY(box.selected().isSystem());
    }

    void colourBoxSwatchOfASystemColourFollowsTheScheme()
    {
        platform::ColourBox box;
        const int i = box.findText(QStringLiteral("clWindow"));
        // Asks the box for the icon on each call, so a swatch redrawn after the scheme change is
        // seen. The centre comes from the image's own size, which may be scaled on a dense screen.
        const auto swatchCentre = [&] {
            const QImage img = box.itemIcon(i).pixmap(box.iconSize()).toImage();
            return img.pixelColor(img.width() / 2, img.height() / 2);
        };
        SchemeChange scheme;
        QCOMPARE(swatchCentre(), QColor(200, 10, 90));
    }
};

QTEST_MAIN(ColourTest)
#include "tst_colour.moc"
