/*
 * Checks the word lookup on Form32: a word goes into Edit1, Button1 is clicked, and Edit3 must
 * then show the expected meaning. initTestCase opens the form once, so the rows share one window
 * and lookUp sets both fields itself before each click.
 */
#include "Modal.h"
#include "TestApp.h"
#include "tst_levels_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace levelstest;

class DictionaryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lookUp_data();
    void lookUp();
    void meaningFieldTakesNoTyping();
};

void DictionaryTest::initTestCase()
{
    showAlone(QStringLiteral("Form32"));
}

void DictionaryTest::lookUp_data()
{
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("meaning");
    const QString supervisor = QStringLiteral("supervisor");
    QTest::newRow("the entry") << QString() << QStringLiteral("مشرف") << supervisor;
    QTest::newRow("empty word") << QString() << QString() << QString();
    // The word is compared as typed, without trimming, so one blank at either end makes the entry
    // miss.
    QTest::newRow("trailing blank") << QString() << QStringLiteral("مشرف ") << QString();
    QTest::newRow("leading blank") << QString() << QStringLiteral(" مشرف") << QString();
    QTest::newRow("listed word without entry keeps the last hit")
        << supervisor << QStringLiteral("مطور") << supervisor;
    QTest::newRow("the meaning is no entry") << QString() << supervisor << QString();
}

void DictionaryTest::lookUp()
{
    QFETCH(QString, shownBefore);
    QFETCH(QString, word);
    QFETCH(QString, meaning);
    auto* edit = control<QLineEdit>("Form32", "Edit1");
    auto* shown = control<QLineEdit>("Form32", "Edit3");
    // Set from code in place of an earlier hit, so a row can tell a kept text from a new one.
    shown->setText(shownBefore);
    edit->clear();
    typeText(edit, word);

    const QList<testsupport::Modal> seen = testsupport::withModals(
        [&] { QTest::mouseClick(control<QPushButton>("Form32", "Button1"), Qt::LeftButton); });

    // A miss is silent: Edit1 keeps the word and no modal window opens.
    QCOMPARE(shown->text(), meaning);
    QCOMPARE(edit->text(), word);
    QVERIFY(seen.isEmpty());
}

void DictionaryTest::meaningFieldTakesNoTyping()
{
    auto* shown = control<QLineEdit>("Form32", "Edit3");
    shown->setText(QStringLiteral("supervisor"));
    // Inserting and deleting are tried separately, as either would change the text.
    typeText(shown, QStringLiteral("x"));
    QTest::keyClick(shown, Qt::Key_Backspace);
    QCOMPARE(shown->text(), QStringLiteral("supervisor"));
}

TUTOR_TEST_MAIN(DictionaryTest)
#include "tst_dictionary.moc"
