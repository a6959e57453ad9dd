// The tool browser of the main window: the catalogue rows, the pane texts,
// the stepping of the tool number and the exercise buttons.
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "platform/widgets/UpDown.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace {

// Each call opens and parses the file again, so a data function gets its own copy. A file that
// cannot be read ends the run at once through qFatal; one that is not valid JSON gives an empty
// object, and every lookup in it then gives an empty array or object.
QJsonObject tables()
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/panes.json"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read panes.json");
    return QJsonDocument::fromJson(f.readAll()).object();
}

using testsupport::window;

// One entry for each text block, taken from the document and not from the wrapped lines on screen,
// so a line too wide for the pane still counts once. Empty lines stay as empty strings, and an
// empty pane gives a list of one empty string.
QStringList lines(const QPlainTextEdit* pane)
{
    QStringList out;
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

} // namespace

// The tests drive one shared main window through its real buttons and keys and compare what it
// then shows with panes.json or with fixed values. The window keeps its tool from one test to the
// next, so a test that needs a certain tool steps there first. The start state is checked before
// anything has stepped, which depends on that test staying the first after initTestCase.
class BrowserTest : public QObject {
    Q_OBJECT

    QWidget* main = nullptr;
    platform::UpDown* ud1 = nullptr;

    // Clicks once for each step, so the rows in between are shown on the way: from 3 to 1 takes
    // two clicks down. At most one of the two loops runs. The tool must lie between 0 and 32,
    // because the position stops at both ends and a target beyond them would never be reached.
    void stepTo(int tool)
    {
        while (ud1->position() < tool)
            QTest::mouseClick(ud1->upButton(), Qt::LeftButton);
        while (ud1->position() > tool)
            QTest::mouseClick(ud1->downButton(), Qt::LeftButton);
    }
    // Asks for visibility relative to the main window, so a child counts as shown even while the
    // window itself is hidden. The names come in the order of the child tree, not sorted.
    QStringList visible(const QString& prefix) const
    {
        QStringList out;
        for (QWidget* w : main->findChildren<QWidget*>())
            if (w->objectName().startsWith(prefix) && w->isVisibleTo(main))
                out << w->objectName();
        return out;
    }
    QStringList visibleExerciseButtons() const
    {
        QStringList out;
        for (QPushButton* b : main->findChildren<QPushButton*>()) {
            // Drops the six letters of "Button": "Button12" gives 12. A name with no number there
            // gives 0 and falls out of the range below.
            const int n = b->objectName().mid(6).toInt();
            if (n >= 1 && n <= 36 && b->isVisibleTo(main))
                out << b->objectName();
        }
        return out;
    }

private slots:
    // If a check fails here, Qt Test runs none of the other tests, which is why they use both
    // pointers without testing them.
    void initTestCase()
    {
        main = window("Form1");
        QVERIFY(main);
        ud1 = main->findChild<platform::UpDown*>(QStringLiteral("ud1"));
        QVERIFY(ud1);
    }

    void startsAtToolZero()
    {
        QCOMPARE(main->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("0"));
        QCOMPARE(main->findChild<QLineEdit*>("Edit2")->text(), QStringLiteral("ADDITIONAL"));
        QCOMPARE(main->findChild<QLineEdit*>("Edit4")->text(), QStringLiteral("MASK EDIT"));
        QCOMPARE(visible("Memo"), (QStringList{"Memo1", "Memo41"}));
        QCOMPARE(visibleExerciseButtons(), QStringList{"Button1"});
    }

    void everyRowShowsItsSetAndNothingElse_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QJsonObject>("row");
        const QJsonArray rows = tables().value("catalogue").toArray();
        // Positions 0 to 32 make 33 rows. This also catches a file that did not parse, which would
        // give 0 rows here.
        QCOMPARE(rows.size(), 33);
        for (const QJsonValue& v : rows) {
            const QJsonObject row = v.toObject();
            QTest::newRow(qPrintable(row.value("name").toString())) << row.value("tool").toInt() << row;
        }
    }
    void everyRowShowsItsSetAndNothingElse()
    {
        QFETCH(int, tool);
        QFETCH(QJsonObject, row);
        stepTo(tool);
        QCOMPARE(main->findChild<QLineEdit*>("Edit1")->text(), QString::number(tool));
        QCOMPARE(main->findChild<QLineEdit*>("Edit2")->text(), row.value("page").toString());
        QCOMPARE(main->findChild<QLineEdit*>("Edit4")->text(), row.value("name").toString());

        QStringList panes{row.value("description_pane").toString()};
        // A row whose property pane is null or absent expects its description pane alone.
        if (row.value("property_pane").isString())
            panes << row.value("property_pane").toString();
        QStringList shown = visible("Memo");
        // Both lists are sorted as text, since the child order need not match the order in which
        // the row names its panes.
        std::sort(shown.begin(), shown.end());
        std::sort(panes.begin(), panes.end());
        QCOMPARE(shown, panes);

        const QString buttonName = row.value("button").toString();
        QCOMPARE(visibleExerciseButtons(), QStringList{buttonName});
        auto* button = main->findChild<QPushButton*>(buttonName);
        QCOMPARE(button->text(), QStringLiteral("موافق"));
        // A row without an action, or whose action has no "disabled", reads as false, so its
        // button must be enabled.
        QCOMPARE(button->isEnabled(), !row.value("action").toObject().value("disabled").toBool());
    }

    // Every pane a tool can show holds its lines exactly, every blank and hyphen kept.
    void paneTextsLineByLine_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QStringList>("expected");
        const QJsonObject panes = tables().value("panes").toObject();
        for (auto it = panes.begin(); it != panes.end(); ++it) {
            QStringList expected;
            for (const QJsonValue& l : it.value().toArray())
                expected << l.toString();
            QTest::newRow(qPrintable(it.key())) << it.key() << expected;
        }
    }
    void paneTextsLineByLine()
    {
        QFETCH(QString, pane);
        QFETCH(QStringList, expected);
        auto* memo = main->findChild<QPlainTextEdit*>(pane);
        QVERIFY2(memo, qPrintable(pane));
        QCOMPARE(lines(memo), expected);
        QVERIFY(memo->isReadOnly());
        const QTextOption option = memo->document()->defaultTextOption();
        QCOMPARE(option.textDirection(), Qt::LeftToRight);
        // The number in the pane's name decides which layout is expected: "Memo41" gives 41, a
        // property pane, 209 wide with a scroll bar; "Memo33" gives 33, a description pane, 186
        // wide without one.
        const bool property = pane.mid(4).toInt() >= 41;
        // A description pane is a pixel wider than designed: the popup menu's
        // line of 58 hyphens takes 175.8 px in the stand-in face.
        QCOMPARE(memo->width(), property ? 209 : 186);
        QCOMPARE(memo->height(), 193);
        QCOMPARE(memo->verticalScrollBarPolicy(), property ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void stepsStopAtBothEnds()
    {
        stepTo(0);
        QTest::mouseClick(ud1->downButton(), Qt::LeftButton);
        QCOMPARE(ud1->position(), 0);
        QCOMPARE(main->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("0"));
        stepTo(32);
        QTest::mouseClick(ud1->upButton(), Qt::LeftButton);
        QCOMPARE(ud1->position(), 32);
        QCOMPARE(main->findChild<QLineEdit*>("Edit4")->text(), QStringLiteral("Filter list box"));
        QCOMPARE(visible("Memo"), (QStringList{"Memo33", "Memo74"}));
    }

    // The keys go to the edit, not to the arrows beside it. Starting from 3 keeps clear of both
    // ends: up gives 4, then two downs give 2.
    void arrowKeysInTheNumberEditStep()
    {
        stepTo(3);
        auto* edit1 = main->findChild<QLineEdit*>("Edit1");
        QTest::keyClick(edit1, Qt::Key_Up);
        QCOMPARE(edit1->text(), QStringLiteral("4"));
        QCOMPARE(main->findChild<QLineEdit*>("Edit4")->text(), QStringLiteral("PROGRESS BAR"));
        QTest::keyClick(edit1, Qt::Key_Down);
        QTest::keyClick(edit1, Qt::Key_Down);
        QCOMPARE(edit1->text(), QStringLiteral("2"));
        QCOMPARE(main->findChild<QLineEdit*>("Edit4")->text(), QStringLiteral("color box"));
    }

    void panesCannotBeTypedInto()
    {
        stepTo(0);
        auto* memo = main->findChild<QPlainTextEdit*>("Memo41");
        const QString before = memo->toPlainText();
        memo->setFocus();
        QTest::keyClicks(memo, "xyz");
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->toPlainText(), before);
        memo->selectAll();
        // Read-only text can still be selected. Sizes are compared and not the strings, because
        // selectedText() puts a paragraph separator, also one character, where toPlainText() has a
        // line feed.
        QCOMPARE(memo->textCursor().selectedText().size(), before.size());
    }

    // The page and the tool name boxes show the catalogue row; typing into them changes nothing.
    void nameBoxesCannotBeTypedInto_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("page") << "Edit2";
        QTest::newRow("tool name") << "Edit4";
    }
    void nameBoxesCannotBeTypedInto()
    {
        QFETCH(QString, box);
        stepTo(3);
        auto* edit = main->findChild<QLineEdit*>(box);
        const QString before = edit->text();
        edit->setFocus();
        // The cursor goes to the end before Backspace and to the start before Delete, so each key
        // would have a character to remove if the box accepted it.
        edit->end(false);
        QTest::keyClicks(edit, "xyz");
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->home(false);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), before);
    }

    // A pane shows again where it was last scrolled; stepping rebuilds only what is visible.
    void paneKeepsItsScrollPosition()
    {
        stepTo(0);
        auto* memo = main->findChild<QPlainTextEdit*>("Memo41");
        QScrollBar* bar = memo->verticalScrollBar();
        // With nothing to scroll, the maximum would be 0 and the comparison below would hold
        // whatever the pane did.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        stepTo(1);
        stepTo(0);
        QCOMPARE(bar->value(), bar->maximum());
        // Back to the top, as later tests use the same window.
        bar->setValue(0);
    }

    void imageListShowsItsMessage()
    {
        stepTo(7);
        auto* button = main->findChild<QPushButton*>("Button8");
        const QList<testsupport::Modal> seen = testsupport::withModals([&] { QTest::mouseClick(button, Qt::LeftButton); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].className, QStringLiteral("QMessageBox"));
        QCOMPARE(seen[0].objectName, QStringLiteral("ShowMessage"));
        QCOMPARE(seen[0].text, QStringLiteral("المثال مع شريط القوائم"));
        QCOMPARE(seen[0].title, QStringLiteral("tst_browser"));
        QVERIFY(main->isVisible());
        QCOMPARE(main->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("7"));
    }

    void disabledRowsDoNothing_data()
    {
        QTest::addColumn<int>("tool");
        // Written out here and not read from the catalogue, so a row wrongly marked in panes.json
        // does not change what is expected.
        for (int tool : {10, 13, 19, 20, 21, 22, 24, 25, 26, 27})
            QTest::newRow(qPrintable(QString::number(tool))) << tool;
    }
    void disabledRowsDoNothing()
    {
        QFETCH(int, tool);
        stepTo(tool);
        // Button numbers run one ahead of tool numbers: tool 10 has Button11.
        auto* button = main->findChild<QPushButton*>(QStringLiteral("Button%1").arg(tool + 1));
        QVERIFY(!button->isEnabled());
        const QList<testsupport::Modal> seen = testsupport::withModals([&] {
            QTest::mouseClick(button, Qt::LeftButton);
            // Run inside the watched action, so a box opened by work the click had queued would be
            // seen too.
            QVERIFY(testsupport::runQueuedWork());
        });
        QVERIFY(seen.isEmpty());
        QVERIFY(main->isVisible());
        int visibleWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            visibleWindows += w->isVisible();
        // The main window is the one left, so no exercise window has opened beside it.
        QCOMPARE(visibleWindows, 1);
    }

    void exerciseWindowAndBackKeepsTheTool()
    {
        stepTo(5);
        QTest::mouseClick(main->findChild<QPushButton*>("Button6"), Qt::LeftButton);
        QWidget* form8 = window("Form8");
        QVERIFY(form8->isVisible());
        QVERIFY(!main->isVisible());
        QTest::mouseClick(form8->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(main->isVisible());
        QVERIFY(!form8->isVisible());
        // Coming back must find the row as it was left: the same number, both panes and the button
        // of tool 5.
        QCOMPARE(main->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("5"));
        QCOMPARE(visible("Memo"), (QStringList{"Memo5", "Memo45"}));
        QCOMPARE(visibleExerciseButtons(), QStringList{"Button6"});
    }
};

TUTOR_TEST_MAIN(BrowserTest)
#include "tst_browser.moc"
