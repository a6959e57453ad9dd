/*
 * Drives the buttons of Form21 and the dialogs they open, then reads back the fonts of its two
 * labels. Button1 and Button2 move the size up and down a ladder of steps, Button3 restores size
 * 8, Button4 opens the font dialog and Button5 the colour dialog. The helpers press the real
 * buttons, and answer each dialog from a second callback given to withModals while the first one
 * opens it. Labels and dialogs keep their state between tests, so the tests on Form21's fonts
 * depend on their order. Others build a FontDialog of their own, or check the size ladder and the
 * way out of the window.
 */
#include "Modal.h"
#include "TestApp.h"

#include "platform/widgets/FontDialog.h"
#include "platform/widgets/FontLadder.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"
#include "shell/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

using platform::Font;
using platform::FontDialog;
namespace colours = platform::colours;

namespace {

using testsupport::window;

// Searches all descendants by type and object name together. A miss ends the whole run through
// qFatal, so callers use the result without a null check.
template <class T>
T* child(QWidget* parent, const QString& name)
{
    T* c = parent->findChild<T*>(name);
    if (!c)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(parent->objectName()));
    return c;
}

QLabel* label(const char* name)
{
    return child<QLabel>(window(QStringLiteral("Form21")), QString::fromLatin1(name));
}

void click(const char* button)
{
    QTest::mouseClick(child<QPushButton>(window(QStringLiteral("Form21")), QString::fromLatin1(button)),
                      Qt::LeftButton);
}

// QFont gives -1 here for a font sized in pixels, so this serves only labels whose fonts are set
// in points.
int size(const char* labelName)
{
    return label(labelName)->font().pointSize();
}

// Sets the controls of an open font dialog as a learner would.
void choose(FontDialog* d, const Font& f)
{
    auto* face = child<QLineEdit>(d, QStringLiteral("Face"));
    // With the old name selected, the first key typed replaces it; otherwise the new name would be
    // added to the old one.
    face->selectAll();
    QTest::keyClicks(face, f.face);
    // The row is worked out from the two flags, so the list must run plain, italic, bold, bold
    // italic: bold alone gives row 2, both give 2 + 1 = 3.
    child<QListWidget>(d, QStringLiteral("StyleList"))->setCurrentRow((f.bold ? 2 : 0) + (f.italic ? 1 : 0));
    auto* size = child<QLineEdit>(d, QStringLiteral("Size"));
    size->selectAll();
    QTest::keyClicks(size, QString::number(f.size));
    child<QCheckBox>(d, QStringLiteral("Strikeout"))->setChecked(f.strikeout);
    child<QCheckBox>(d, QStringLiteral("Underline"))->setChecked(f.underline);
    auto* colour = child<QComboBox>(d, QStringLiteral("Colour"));
    // findData gives -1 for a colour the box does not hold, which would clear the choice, so
    // f.colour has to be one of the box's entries.
    colour->setCurrentIndex(colour->findData(QVariant::fromValue(f.colour)));
    auto* script = child<QComboBox>(d, QStringLiteral("Script"));
    script->setCurrentIndex(script->findData(int(f.script)));
}

// Clicks the real OK button instead of calling accept(), so whatever the dialog does on OK, such
// as refusing a bad face or size, takes place as well.
void pressOk(QWidget* dialog)
{
    QTest::mouseClick(child<QDialogButtonBox>(dialog, QStringLiteral("Buttons"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

// An installed face other than the ones the window starts with.
QString installedFace()
{
    // Needs at least one installed family, as last() may not be called on an empty list.
    const QStringList faces = QFontDatabase::families();
    return faces.contains(QStringLiteral("DejaVu Serif")) ? QStringLiteral("DejaVu Serif") : faces.last();
}

// Sets the styles, effects, colour and script together, so that a comparison of whole fonts shows
// when one of them is lost between dialog and label. The size is left to the caller: 10 and 16 are
// steps of the ladder, 12 and 20 are not.
Font chosenFont(int points)
{
    Font f;
    f.face = installedFace();
    f.size = points;
    f.bold = true;
    f.italic = true;
    f.underline = true;
    f.strikeout = true;
    f.colour = colours::clGreen;
    f.script = QFontDatabase::Latin;
    return f;
}

// Runs the exercise's font button, answering the dialog with a font, or
// cancelling it after changing every control when `confirm` is false.
void runFontDialog(const Font& f, bool confirm, Font* shownAtOpen = nullptr)
{
    testsupport::withModals([] { click("Button4"); },
                            [&](QWidget* m) {
                                auto* d = qobject_cast<FontDialog*>(m);
                                // Inside this callback a failed QVERIFY returns from the callback
                                // only; the calling test goes on with its failure recorded.
                                QVERIFY(d);
                                // Read before choose() touches the controls, so the caller gets
                                // the font the dialog opened with and not the one about to be
                                // entered.
                                if (shownAtOpen)
                                    *shownAtOpen = d->selectedFont();
                                choose(d, f);
                                if (confirm)
                                    pressOk(d);
                                else
                                    testsupport::reject(d);
                            });
}

void runColourDialog(const QColor& colour, bool confirm, QColor* shownAtOpen = nullptr)
{
    testsupport::withModals([] { click("Button5"); },
                            [&](QWidget* m) {
                                auto* d = qobject_cast<QColorDialog*>(m);
                                QVERIFY(d);
                                if (shownAtOpen)
                                    *shownAtOpen = d->currentColor();
                                // Changes the colour the dialog shows without confirming it, so
                                // the reject() below cancels a dialog that has really been
                                // altered.
                                d->setCurrentColor(colour);
                                if (confirm)
                                    d->accept();
                                else
                                    d->reject();
                            });
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and runs a slot once for
// each row of its _data partner. Moving a declaration therefore changes the state that later tests
// start from.
class FontTest : public QObject {
    Q_OBJECT
private slots:
    void ladder_data();
    void ladder();

    // In this order: each starts from the state the one before left.
    void startsWithTheDesignedFonts();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void buttonsStepEachLabelAlongTheLadder_data();
    void buttonsStepEachLabelAlongTheLadder();
    void colourDialogKeepsTheLastConfirmedColour();
    void fontDialogGivesBothLabelsTheWholeFont();
    void offLadderSizeStaysUntilRestore();
    void colourThenFontEndsInTheFontsColour();

    void dialogListsEveryInstalledFace();
    void dialogSampleFollowsTheControls();
    void dialogRefusesWhatIsNotAFont_data();
    void dialogRefusesWhatIsNotAFont();

    void previousAlwaysLeadsToTheBeginnerPage_data();
    void previousAlwaysLeadsToTheBeginnerPage();
};

// The steps are 8, 10, 16 and 32. Either end stays put when pushed further, and a size that is not
// a step stays unchanged both ways instead of moving to the nearest one.
void FontTest::ladder_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::newRow("8") << 8 << 10 << 8;
    QTest::newRow("10") << 10 << 16 << 8;
    QTest::newRow("16") << 16 << 32 << 10;
    QTest::newRow("32") << 32 << 32 << 16;
    QTest::newRow("12 is no step") << 12 << 12 << 12;
    QTest::newRow("14 is no step") << 14 << 14 << 14;
    QTest::newRow("24 is no step") << 24 << 24 << 24;
    QTest::newRow("below the ladder") << 6 << 6 << 6;
    QTest::newRow("above the ladder") << 72 << 72 << 72;
}

void FontTest::ladder()
{
    QFETCH(int, points);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(platform::fontSizeUp(points), up);
    QCOMPARE(platform::fontSizeDown(points), down);
}

void FontTest::startsWithTheDesignedFonts()
{
    const QFont name = label("Label1")->font();
    // family() returns the name that was asked for, not the face the system found for it, so this
    // holds even where the face is not installed.
    QCOMPARE(name.family(), QStringLiteral("Cameron"));
    QCOMPARE(name.pointSize(), 8);
    QVERIFY(name.bold());
    QCOMPARE(label("Label1")->text(), QStringLiteral("yazren tuzmerani"));

    const Font number = platform::fontOf(label("Label2"));
    // Label2 starts at the default Font, which is also what the dialogs are expected to open with
    // before anything has been confirmed.
    QCOMPARE(number, Font());
    QCOMPARE(label("Label2")->text(), QString::fromUtf8(settings::kContactNumber));
}

void FontTest::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<bool>("fontDialog");
    QTest::newRow("colour dialog") << false;
    QTest::newRow("font dialog") << true;
}

void FontTest::cancelledDialogsChangeNothing()
{
    QFETCH(bool, fontDialog);
    const Font name = platform::fontOf(label("Label1"));
    const Font number = platform::fontOf(label("Label2"));
    // The second run is the real check on the dialog's memory: had the first cancelled choice been
    // kept, the second would open with size 20 or red instead of the default.
    for (int run = 0; run < 2; ++run) {
        if (fontDialog) {
            Font shown;
            runFontDialog(chosenFont(20), false, &shown);
            QCOMPARE(shown, Font());
        } else {
            QColor shown;
            runColourDialog(Qt::red, false, &shown);
            QCOMPARE(shown, QColor(Qt::black));
        }
    }
    QCOMPARE(platform::fontOf(label("Label1")), name);
    QCOMPARE(platform::fontOf(label("Label2")), number);
    QVERIFY(label("Label1")->font().bold());
    QCOMPARE(label("Label1")->font().family(), QStringLiteral("Cameron"));
}

// Each row starts from size 8. For example "+++---" goes 8, 10, 16, 32, then 16, 10, 8, while the
// fourth press in "++++" finds 32 and leaves it there.
void FontTest::buttonsStepEachLabelAlongTheLadder_data()
{
    QTest::addColumn<QString>("presses"); // +: enlarge, -: shrink, 0: restore
    QTest::addColumn<int>("points");
    QTest::newRow("one up") << "+" << 10;
    QTest::newRow("three up") << "+++" << 32;
    QTest::newRow("four up stays at 32") << "++++" << 32;
    QTest::newRow("down at 8 stays") << "-" << 8;
    QTest::newRow("32 down three times") << "+++---" << 8;
    QTest::newRow("32 down once") << "+++-" << 16;
    QTest::newRow("16 down once") << "++-" << 10;
    QTest::newRow("restore from 32") << "+++0" << 8;
}

void FontTest::buttonsStepEachLabelAlongTheLadder()
{
    QFETCH(QString, presses);
    QFETCH(int, points);
    const Font name = platform::fontOf(label("Label1"));
    // Brings the size to 8 whatever came before, so that no row depends on another.
    click("Button3");
    // A character other than + or - presses the restore button.
    for (QChar p : presses)
        click(p == QLatin1Char('+') ? "Button1" : p == QLatin1Char('-') ? "Button2" : "Button3");
    QCOMPARE(size("Label1"), points);
    QCOMPARE(size("Label2"), points);

    Font expected = name;
    expected.size = points;
    QCOMPARE(platform::fontOf(label("Label1")), expected); // only the size changed
    QVERIFY(label("Label1")->height() >= label("Label1")->fontMetrics().height()); // sized to its text
    // Leaves the labels at size 8 for the next test; a failed check above returns before this,
    // which is why each row also restores at its start.
    click("Button3");
}

void FontTest::colourDialogKeepsTheLastConfirmedColour()
{
    runColourDialog(Qt::red, true);
    QCOMPARE(platform::fontColour(label("Label1")), colours::clRed);
    QCOMPARE(platform::fontColour(label("Label2")), colours::clRed);

    QColor shown;
    runColourDialog(Qt::blue, false, &shown);
    QCOMPARE(shown, QColor(Qt::red));
    // Opened again after a cancel, the dialog must still show red: blue was only tried, never
    // confirmed.
    runColourDialog(Qt::blue, false, &shown);
    QCOMPARE(shown, QColor(Qt::red));
    QCOMPARE(platform::fontColour(label("Label1")), colours::clRed);
}

// The labels come in red from the colour test before. The confirmed font brings its own green, so
// the comparison also proves that the font dialog replaces a colour set by the other dialog.
void FontTest::fontDialogGivesBothLabelsTheWholeFont()
{
    const Font chosen = chosenFont(16);
    runFontDialog(chosen, true);
    QCOMPARE(platform::fontOf(label("Label1")), chosen);
    QCOMPARE(platform::fontOf(label("Label2")), chosen);

    // The next run opens at the font confirmed last; cancelling it keeps that.
    Font shown;
    runFontDialog(Font(), false, &shown);
    QCOMPARE(shown, chosen);
    QCOMPARE(platform::fontOf(label("Label1")), chosen);
    runFontDialog(Font(), false, &shown);
    QCOMPARE(shown, chosen);
}

void FontTest::offLadderSizeStaysUntilRestore()
{
    const Font chosen = chosenFont(12);
    runFontDialog(chosen, true);
    // 12 is not a step, so one press up and one down must both do nothing. Had the first moved to
    // 16, the second would have given 10 and not 12.
    click("Button1");
    click("Button2");
    QCOMPARE(size("Label1"), 12);
    QCOMPARE(size("Label2"), 12);

    click("Button3");
    Font restored = chosen;
    restored.size = 8;
    QCOMPARE(platform::fontOf(label("Label1")), restored); // face, style and colour stay
    QCOMPARE(platform::fontOf(label("Label2")), restored);
    // Back at 8 the size is on the ladder again, so the next press up gives 10.
    click("Button1");
    QCOMPARE(size("Label1"), 10);
    QCOMPARE(size("Label2"), 10);
}

// Both dialogs set the colour, and the one confirmed last wins: blue from the font, then red, then
// blue again though the font chosen is the same as before.
void FontTest::colourThenFontEndsInTheFontsColour()
{
    Font chosen = chosenFont(10);
    chosen.colour = colours::clBlue;
    runFontDialog(chosen, true);
    runColourDialog(Qt::red, true);
    QCOMPARE(platform::fontColour(label("Label1")), colours::clRed);

    runFontDialog(chosen, true);
    QCOMPARE(platform::fontColour(label("Label1")), colours::clBlue);
    QCOMPARE(platform::fontColour(label("Label2")), colours::clBlue);
}

// The program draws its first frame from the faces that stand in for the
// designs' alone; the dialog still lists every face the system has, as
// fontconfig's own tool lists them (a family that two makers supply is listed
// once for each, the maker in brackets).
void FontTest::dialogListsEveryInstalledFace()
{
    QProcess list;
    // The doubled backslash hands fc-list a backslash and an n, which it turns into a line break
    // itself. Index 0 takes the first name of a family that has several.
    list.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{family[0]}\\n")});
    QVERIFY(list.waitForFinished());
    const QStringList installed = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without this, a list that came back empty would let the loop below pass without checking
    // anything.
    QVERIFY(installed.size() > 2);
    FontDialog d;
    const auto* faces = child<QListWidget>(&d, QStringLiteral("FaceList"));
    QStringList listed;
    for (int row = 0; row < faces->count(); ++row)
        listed << faces->item(row)->text();
    for (const QString& family : installed) {
        const bool found = std::any_of(listed.cbegin(), listed.cend(), [&family](const QString& face) {
            // The space and bracket after the name keep a longer family from counting as a match:
            // "DejaVu Sans Mono" does not stand for "DejaVu Sans". Entries in the dialog that
            // fc-list does not give are no failure.
            return face == family || face.startsWith(family + QLatin1String(" ["));
        });
        QVERIFY2(found, qPrintable(family));
    }
}

void FontTest::dialogSampleFollowsTheControls()
{
    FontDialog d;
    Font chosen = chosenFont(20);
    chosen.colour = colours::clMaroon;
    Font sampled;
    QFont sampleFont;
    QColor sampleColour;
    testsupport::withModals([&] { QVERIFY(d.execute()); },
                            [&](QWidget* m) {
                                choose(&d, chosen);
                                auto* sample = child<QLabel>(m, QStringLiteral("Sample"));
                                // The sample is copied out while the dialog is open and compared
                                // once it has closed, since a failed check in here would leave the
                                // callback before OK is pressed.
                                sampled = d.selectedFont();
                                sampleFont = sample->font();
                                sampleColour = sample->palette().color(QPalette::WindowText);
                                pressOk(m);
                            });
    QCOMPARE(sampled, chosen);
    QCOMPARE(sampleFont.family(), chosen.face);
    QCOMPARE(sampleFont.pointSize(), 20);
    QVERIFY(sampleFont.bold() && sampleFont.italic() && sampleFont.underline() && sampleFont.strikeOut());
    QCOMPARE(sampleColour, QColor(128, 0, 0));
    // selectedFont() is read from the open dialog, currentFont() after OK; both must give the same
    // font.
    QCOMPARE(d.currentFont(), chosen);
}

// A face is accepted when it is installed, in any letter case, or when it is the one the dialog
// opened with. An accepted name is kept in its installed spelling, so the upper case row expects
// the original one. keptFace is not looked at in refused rows.
void FontTest::dialogRefusesWhatIsNotAFont_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("keptFace");
    const QString installed = installedFace();
    QTest::newRow("installed face, typed size") << installed << "13" << true << installed;
    QTest::newRow("the face it opened with, though missing") << "MS Sans Serif" << "8" << true << "MS Sans Serif";
    QTest::newRow("face in other letter case") << installed.toUpper() << "8" << true << installed;
    QTest::newRow("unknown face") << "No Such Face Anywhere" << "8" << false << "";
    QTest::newRow("empty face") << "" << "8" << false << "";
    QTest::newRow("empty size") << installed << "" << false << "";
    QTest::newRow("zero size") << installed << "0" << false << "";
}

void FontTest::dialogRefusesWhatIsNotAFont()
{
    QFETCH(QString, face);
    QFETCH(QString, size);
    QFETCH(bool, accepted);
    QFETCH(QString, keptFace);
    FontDialog d;
    bool confirmed = false;
    bool openAfterOk = false;
    QString refusal;
    testsupport::withModals([&] { confirmed = d.execute(); },
                            [&](QWidget* m) {
                                auto* faceEdit = child<QLineEdit>(m, QStringLiteral("Face"));
                                faceEdit->selectAll();
                                // Typing an empty string sends no keys and would leave the
                                // selected text in place, so the rows with an empty face or size
                                // need the old text deleted first.
                                QTest::keyClick(faceEdit, Qt::Key_Delete);
                                QTest::keyClicks(faceEdit, face);
                                auto* sizeEdit = child<QLineEdit>(m, QStringLiteral("Size"));
                                sizeEdit->selectAll();
                                QTest::keyClick(sizeEdit, Qt::Key_Delete);
                                QTest::keyClicks(sizeEdit, size);
                                // A refusal opens a box over the dialog, inside the OK click.
                                QTimer::singleShot(0, m, [&] {
                                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                                        refusal = box->text();
                                        box->close();
                                    }
                                });
                                pressOk(m);
                                openAfterOk = m->isVisible();
                                // After a refusal the dialog is still open, and execute() has to
                                // be ended by cancelling it.
                                if (openAfterOk)
                                    testsupport::reject(m);
                            });
    QCOMPARE(confirmed, accepted);
    QCOMPARE(openAfterOk, !accepted);
    QCOMPARE(refusal.isEmpty(), accepted);
    if (accepted) {
        QCOMPARE(d.currentFont().face, keptFace);
        QCOMPARE(QString::number(d.currentFont().size), size);
    } else {
        // A refused font must leave no trace: the dialog still holds the default it opened with.
        QCOMPARE(d.currentFont(), Font());
    }
}

void FontTest::previousAlwaysLeadsToTheBeginnerPage_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("from the tool browser") << "Form1";
    QTest::newRow("from the beginner page") << "Form20";
}

void FontTest::previousAlwaysLeadsToTheBeginnerPage()
{
    QFETCH(QString, from);
    QWidget* form21 = window(QStringLiteral("Form21"));
    QWidget* origin = window(from);
    // Button6 must lead to Form20 and Button7 to Form1, whichever window Form21 was reached from.
    for (const char* back : {"Button6", "Button7"}) {
        platform::showWindow(form21);
        // Hidden before the click, so that a button which went back to the origin instead of its
        // own target would make it visible and be caught below.
        platform::hideWindow(origin);
        click(back);
        const QString target = QString::fromLatin1(back) == QLatin1String("Button6") ? QStringLiteral("Form20")
                                                                                       : QStringLiteral("Form1");
        QVERIFY(window(target)->isVisible());
        QVERIFY(!form21->isVisible());
        if (target != from)
            QVERIFY(!origin->isVisible());
        // Clears the target away, so that the next pass cannot find it visible from this one.
        platform::hideWindow(window(target));
    }
    // Both passes end with their target hidden, so the main window is shown again for whatever
    // runs next.
    platform::showWindow(window(QStringLiteral("Form1")));
}

// The test class is declared in this source file, so the moc output has to be included here too;
// it holds the meta-object through which Qt Test finds the slots.
TUTOR_TEST_MAIN(FontTest)
#include "tst_font.moc"
