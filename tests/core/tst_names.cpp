// File names are bytes: how a name that is not UTF-8 is shown, and that the
// text shown, picked or typed leads back to exactly the bytes it came from.
#include "platform/core/Names.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class NamesTest : public QObject {
    Q_OBJECT
private slots:
    void shownAndBack_data();
    void shownAndBack();
    void typedNames_data();
    void typedNames();
    void everyTwoByteNameComesBack();
    void currentFolderOfAnUndecodableName();
};

// Each row is checked in both directions, so the shown text must be exactly what shownName() gives
// and must also lead back to the same bytes.
void NamesTest::shownAndBack_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << QByteArray("notes.txt") << "notes.txt";
    QTest::newRow("arabic") << QByteArray("ملف.txt") << "ملف.txt";
    // 0xFF occurs nowhere in UTF-8, so it is shown as four characters: a backslash, x and two
    // upper-case hex digits.
    QTest::newRow("a byte that is no UTF-8") << QByteArray("a\xff.txt") << "a\\xFF.txt";
    // EF BF BD is the valid encoding of U+FFFD, so it is shown as that character and stays
    // distinct from an escaped byte.
    QTest::newRow("a real replacement character") << QByteArray("a\xef\xbf\xbd.txt") << "a\uFFFD.txt";
    QTest::newRow("latin-1 e acute") << QByteArray("caf\xe9") << "caf\\xE9";
    QTest::newRow("a cut sequence") << QByteArray("\xd9") << "\\xD9";
    // C0 AF is an overlong form of the slash, which is not valid UTF-8. Each of its bytes is
    // escaped by itself, as in the two rows that follow.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\\xC0\\xAF";
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << "\\xED\\xA0\\x80";
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80";
    // A decoder that strips the mark would lose three bytes of the name on the way back.
    QTest::newRow("byte order mark at the start") << QByteArray("\xef\xbb\xbf\\") << QString(QChar(0xFEFF)) + QLatin1Char('\\');
    QTest::newRow("byte order mark before a plain name") << QByteArray("\xef\xbb\xbf" "a.txt") << QString(QChar(0xFEFF)) + QStringLiteral("a.txt");
    QTest::newRow("four-byte letter") << QByteArray("\xf0\x9f\x98\x80") << "\U0001F600";
    QTest::newRow("a typed windows path") << QByteArray("c:\\1.txt") << "c:\\1.txt";
    // Lower-case digits do not make an escape, nor does a value below 0x80 such as 41 in the next
    // row, so the single backslash can stay as it is.
    QTest::newRow("backslash before lower-case hex") << QByteArray("a\\xff") << "a\\xff";
    QTest::newRow("backslash before a low byte") << QByteArray("a\\x41") << "a\\x41";
    // What an escaped byte looks like, written out in a valid name: doubled.
    QTest::newRow("a name that spells an escape") << QByteArray("a\\xFF.txt") << "a\\\\xFF.txt";
    // Each backslash in the run before xFF is doubled, so two become four.
    QTest::newRow("two backslashes that spell one") << QByteArray("a\\\\xFF") << "a\\\\\\\\xFF";
    // Three backslashes are shown: two stand for the real one, the third begins the escape of the
    // byte 0xFF.
    QTest::newRow("a backslash before a real byte") << QByteArray("a\\\xff") << "a\\\\\\xFF";
    // Nothing follows the backslash that could make it read as an escape, so it is not doubled.
    QTest::newRow("a trailing backslash") << QByteArray("a\\") << "a\\";
    QTest::newRow("a path with such a folder") << QByteArray("/tmp/d\xff/f") << "/tmp/d\\xFF/f";
}

void NamesTest::shownAndBack()
{
    QFETCH(QByteArray, native);
    QFETCH(QString, shown);
    QCOMPARE(platform::shownName(native), shown);
    QCOMPARE(platform::nativeName(shown), native);
}

// Typed text is checked one way, from text to bytes.
void NamesTest::typedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("native");

    QTest::newRow("the design's default") << "c:\\الملف المراد حذفه+اللاحقة" << QByteArray("c:\\الملف المراد حذفه+اللاحقة");
    QTest::newRow("an escape typed by hand") << "a\\xE9" << QByteArray("a\xe9");
    QTest::newRow("a backslash at the end") << "x\\" << QByteArray("x\\");
    // With one hex digit after the x there is no escape, and the text is kept letter by letter.
    QTest::newRow("an escape cut short") << "a\\xF" << QByteArray("a\\xF");
}

void NamesTest::typedNames()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, native);
    QCOMPARE(platform::nativeName(typed), native);
}

// Every name of one or two bytes (and of each with a backslash before it) is
// shown by a text of its own that leads back to it.
void NamesTest::everyTwoByteNameComesBack()
{
    QHash<QString, QByteArray> seen;
    // A file name cannot hold a zero byte, so a starts at 1, and b = 0 stands for the name of one
    // byte.
    for (int a = 1; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (const char* prefix : {"", "\\"}) {
                QByteArray native = QByteArray(prefix) + char(a);
                if (b)
                    native.append(char(b));
                const QString shown = platform::shownName(native);
                QCOMPARE(platform::nativeName(shown), native);
                // The same name can come up twice: a = backslash with b = 'A' gives the bytes that
                // the backslash prefix with a = 'A' and b = 0 gives. That repeat is accepted; two
                // different names sharing one text are not.
                QVERIFY2(!seen.contains(shown) || seen.value(shown) == native, qPrintable(shown));
                seen.insert(shown, native);
            }
        }
    }
}

void NamesTest::currentFolderOfAnUndecodableName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString start = platform::currentFolder();
    const QByteArray native = QFile::encodeName(dir.path()) + "/d\xff";
    // Made through the system call because a lone 0xFF byte cannot be reached by encoding a
    // QString as UTF-8.
    QVERIFY(::mkdir(native.constData(), 0755) == 0);

    QVERIFY(platform::setCurrentFolder(dir.path() + QStringLiteral("/d\\xFF")));
    QCOMPARE(platform::currentFolder(), dir.path() + QStringLiteral("/d\\xFF"));
    // There is no folder "inner" here, so the ".." has to be resolved on the text alone.
    QCOMPARE(platform::absoluteFolder(QStringLiteral("inner/../x")), dir.path() + QStringLiteral("/d\\xFF/x"));
    // Left before it is removed, so the process does not stay in a folder that is gone.
    QVERIFY(platform::setCurrentFolder(start));
    QVERIFY(::rmdir(native.constData()) == 0);
}

QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"
