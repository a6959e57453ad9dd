/*
 * Tests an engine that holds a row of character positions described by a mask, some editable and
 * some literal. The entry tests each start from a new engine, feed it keystrokes or a whole text,
 * and compare the text shown, the text saved or the first position still wrong, which is -1 when
 * the entry is complete. Positions count from 0 and include the literals. Table-driven tests take
 * their rows from the slot of the same name ending in _data, and QTEST finds the expected value by
 * its column name.
 */
#include "platform/widgets/MaskEngine.h"

#include <QLocale>
#include <QTest>

using platform::MaskEngine;

namespace {
// Ten positions, with separators at 2 and 5. Only the first digit may stay blank, so an empty
// field is first wrong at 1.
const QString kTime = QStringLiteral("!90:00:00>LL;1;_");
const QString kDate = QStringLiteral("!99/99/00;1;_");
const QString kCode = QStringLiteral("00000\\-9999;1;_");

// The string holds the time separator first and the date separator second, so it needs at least
// two characters.
MaskEngine engineFor(const QString& mask, const QString& separators)
{
    return MaskEngine(mask, separators.at(0), separators.at(1));
}
} // namespace

class MaskEngineTest : public QObject {
    Q_OBJECT
private slots:
    void typingFillsThePositions_data();
    void typingFillsThePositions();
    void refusedCharacterChangesNothing();
    void backspaceAndEraseEmptyPositionsOnly();
    void textIsMatchedIntoThePositions_data();
    void textIsMatchedIntoThePositions();
    void stateRestoresAnEntry();
    void separatorsFollowTheLocale_data();
    void separatorsFollowTheLocale();
};

void MaskEngineTest::typingFillsThePositions_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("separators"); // time, date
    QTest::addColumn<QString>("typed");      // from the start of the field
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstWrong");

    const QString sys = QStringLiteral(":/");
    QTest::newRow("time template") << kTime << sys << "" << "__:__:____" << "  :  :    " << 1;
    QTest::newRow("time complete, letters upper case") << kTime << sys << "123045pm" << "12:30:45PM" << "12:30:45PM" << -1;
    QTest::newRow("time with its separators typed") << kTime << sys << "12:30:45am" << "12:30:45AM" << "12:30:45AM" << -1;
    // Typing the separator after a lone digit right-aligns the section: the 9 ends at position 1,
    // and position 0 may stay blank, so nothing is wrong.
    QTest::newRow("time short hour gets a leading blank") << kTime << sys << "9:30:00pm" << "_9:30:00PM" << " 9:30:00PM" << -1;
    QTest::newRow("time incomplete") << kTime << sys << "1230" << "12:30:____" << "12:30:    " << 6;
    QTest::newRow("time without its letters") << kTime << sys << "123045" << "12:30:45__" << "12:30:45  " << 8;
    QTest::newRow("time refuses letters for digits and digits for letters")
        << kTime << sys << "x1230457am" << "12:30:45AM" << "12:30:45AM" << -1;
    QTest::newRow("time with other separators") << kTime << QStringLiteral(".-") << "1230" << "12.30.____" << "12.30.    " << 6;

    QTest::newRow("date template") << kDate << sys << "" << "__/__/__" << "  /  /  " << 6;
    QTest::newRow("date complete") << kDate << sys << "241226" << "24/12/26" << "24/12/26" << -1;
    QTest::newRow("date short day and month") << kDate << sys << "1/2/05" << "_1/_2/05" << " 1/ 2/05" << -1;
    // Each typed slash passes over a section whose two digits are optional, so 26 lands in
    // positions 6 and 7.
    QTest::newRow("date of only the required year") << kDate << sys << "//26" << "__/__/26" << "  /  /26" << -1;
    QTest::newRow("date incomplete") << kDate << sys << "2412" << "24/12/__" << "24/12/  " << 6;
    QTest::newRow("date with other separators") << kDate << QStringLiteral(":.") << "241226" << "24.12.26" << "24.12.26" << -1;

    QTest::newRow("code template") << kCode << sys << "" << "_____-____" << "     -    " << 0;
    QTest::newRow("code without the optional digits") << kCode << sys << "12345" << "12345-____" << "12345-    " << -1;
    QTest::newRow("code complete") << kCode << sys << "123456789" << "12345-6789" << "12345-6789" << -1;
    QTest::newRow("code with its hyphen typed") << kCode << sys << "12345-67" << "12345-67__" << "12345-67  " << -1;
    QTest::newRow("code incomplete") << kCode << sys << "12a34" << "1234_-____" << "1234 -    " << 4;
    // With 0 in the mask's second field the saved text loses the hyphen, while the shown text
    // keeps it.
    QTest::newRow("code text without literals") << "00000\\-9999;0;_" << sys << "123456789" << "12345-6789" << "123456789" << -1;

    QTest::newRow("no save or blank field: literals kept, blank _") << "00-00" << sys << "1" << "1_-__" << "1 -  " << 1;
    QTest::newRow("another blank character") << "00;1;*" << sys << "" << "**" << "  " << 0;
    QTest::newRow("lower case") << "<LL" << sys << "aB" << "ab" << "ab" << -1;
    // The > turns letters to upper case until <> ends it, so a becomes A and b stays as typed.
    QTest::newRow("case kept after <>") << ">L<>L" << sys << "ab" << "Ab" << "Ab" << -1;
    QTest::newRow("optional letter skipped with a space") << "lL" << sys << " q" << "_q" << " q" << -1;
    QTest::newRow("letter or digit") << "AaA" << sys << "x9-z" << "x9z" << "x9z" << -1;
    QTest::newRow("any character") << "Cc" << sys << "#!" << "#!" << "#!" << -1;
    QTest::newRow("required any character left blank") << "cC" << sys << "%" << "%_" << "% " << 1;
    QTest::newRow("digit or sign") << "##0" << sys << "+-x5" << "+-5" << "+-5" << -1;
    // Without the C++ escapes the mask reads \0\L0. The 7 skips two literals to reach the only
    // editable position.
    QTest::newRow("escaped pattern characters are literals") << "\\0\\L0" << sys << "7" << "0L7" << "0L7" << -1;
    QTest::newRow("_ is a literal blank") << "00_00" << sys << "1234" << "12 34" << "12 34" << -1;
    QTest::newRow("escaped field separator") << "0\\;0;0;_" << sys << "12" << "1;2" << "12" << -1;
    QTest::newRow("no mask") << "" << sys << "abc" << "" << "" << -1;
}

void MaskEngineTest::typingFillsThePositions()
{
    QFETCH(QString, mask);
    QFETCH(QString, separators);
    QFETCH(QString, typed);
    MaskEngine engine = engineFor(mask, separators);
    engine.input(0, typed);
    QTEST(engine.editText(), "shown");
    QTEST(engine.text(), "text");
    QTEST(engine.firstWrong(), "firstWrong");
}

void MaskEngineTest::refusedCharacterChangesNothing()
{
    MaskEngine engine(kTime);
    engine.input(0, QStringLiteral("12"));
    // A single character gives -1 when refused, unlike the string form below, which gives the
    // caret position and counts the refusals.
    QCOMPARE(engine.input(3, QLatin1Char('x')), -1);
    QCOMPARE(engine.input(3, QLatin1Char('-')), -1);
    QCOMPARE(engine.input(3, QLatin1Char(' ')), -1); // a required position takes no blank
    QCOMPARE(engine.editText(), QStringLiteral("12:__:____"));
    int refused = 0;
    // 3 goes to position 3, y is refused, 4 goes to position 4, and the caret passes the separator
    // at 5 to end at 6.
    QCOMPARE(engine.input(3, QStringLiteral("3y4"), &refused), 6);
    QCOMPARE(refused, 1);
    // A caret outside the field comes back inside it, even when nothing fits.
    QCOMPARE(engine.input(-5, QStringLiteral("x"), &refused), 0);
    QCOMPARE(engine.input(99, QStringLiteral("x"), &refused), 10);
}

void MaskEngineTest::backspaceAndEraseEmptyPositionsOnly()
{
    MaskEngine engine(kTime);
    QCOMPARE(engine.input(0, QStringLiteral("123045PM")), 10);
    // The separator at 5 cannot be deleted, so position 4 is emptied instead and becomes the new
    // caret.
    QCOMPARE(engine.backspace(6), 4); // over the separator into the minutes
    QCOMPARE(engine.editText(), QStringLiteral("12:3_:45PM"));
    QCOMPARE(engine.backspace(0), 0);
    // The end is exclusive: the range covers positions 1 to 8, so the P at 8 goes and the M at 9
    // stays.
    engine.erase(1, 9); // the separators stay
    QCOMPARE(engine.editText(), QStringLiteral("1_:__:___M"));
    QCOMPARE(engine.firstWrong(), 1);
    QCOMPARE(engine.input(1, QLatin1Char('5')), 3);
}

void MaskEngineTest::textIsMatchedIntoThePositions_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    // This mask begins with !, so the lone hour digit lands in position 1. In the 90:00 row below,
    // without it, the digit lands in position 0.
    QTest::newRow("leading blanks: a short time is matched from its end") << kTime << "1:23:45am" << "_1:23:45AM";
    QTest::newRow("a text as the field gives it") << kTime << " 1:23:45AM" << "_1:23:45AM";
    QTest::newRow("a text without the literals") << "00000\\-9999;0;_" << "123456789" << "12345-6789";
    QTest::newRow("trailing blanks: a short section is matched from its start") << "90:00" << "1:05" << "1_:05";
    QTest::newRow("characters that fit nowhere are dropped") << "000" << "1x2" << "12_";
    QTest::newRow("empty text empties the field") << kDate << "" << "__/__/__";
}

void MaskEngineTest::textIsMatchedIntoThePositions()
{
    QFETCH(QString, mask);
    QFETCH(QString, value);
    MaskEngine engine(mask);
    // Fills the field first, so that characters left behind by setText would show up in the
    // result.
    engine.input(0, QStringLiteral("999999999"));
    engine.setText(value);
    QTEST(engine.editText(), "shown");
}

void MaskEngineTest::stateRestoresAnEntry()
{
    MaskEngine engine(kDate);
    engine.input(0, QStringLiteral("0101"));
    const QString kept = engine.state();
    // Types over the whole entry, year included, so restoring must blank positions 6 and 7 again
    // as well as bring back the first four digits.
    engine.input(0, QStringLiteral("311299"));
    engine.restore(kept);
    QCOMPARE(engine.editText(), QStringLiteral("01/01/__"));
}

void MaskEngineTest::separatorsFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("time");
    QTest::addColumn<QChar>("date");
    // With no separator to find in the format, the slash is the fallback.
    QTest::newRow("C: no date separator in its format") << "C" << QChar(u':') << QChar(u'/');
    QTest::newRow("German") << "de_DE" << QChar(u':') << QChar(u'.');
    // The only row whose time separator is not a colon, so it shows that this one is taken from
    // the locale too.
    QTest::newRow("Finnish") << "fi_FI" << QChar(u'.') << QChar(u'.');
    QTest::newRow("Dutch") << "nl_NL" << QChar(u':') << QChar(u'-');
    QTest::newRow("Arabic: direction marks are not separators") << "ar_SA" << QChar(u':') << QChar(u'/');
}

void MaskEngineTest::separatorsFollowTheLocale()
{
    QFETCH(QString, locale);
    QTEST(platform::timeSeparator(QLocale(locale)), "time");
    QTEST(platform::dateSeparator(QLocale(locale)), "date");
}

// No application object is created: these tests use only strings and QLocale, which work without
// one.
QTEST_APPLESS_MAIN(MaskEngineTest)
#include "tst_maskengine.moc"
