// The texts of the program's boxes: the application title made from the
// program's file name, and the error box's full stop.
#include "platform/core/Messages.h"

#include <QTest>

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table whose
// rows the slot of the same name then takes one by one.
class Messages : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheProgramNameCutAtTheFirstDot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("windows name") << "C:/Apps/TUTOR.EXE" << "Tutor";
        QTest::newRow("linux name") << "/usr/bin/qorvanto-tutor" << "qorvanto-tutor";
        // The folders go first, leaving My.Tutor.bin, and the cut at its first dot leaves My.
        QTest::newRow("two dots") << "/opt/My.Tutor.bin" << "My";
        // Letters after the first become small, while the first keeps its case, as qorvanto-tutor
        // shows.
        QTest::newRow("mixed case") << "./QoRVanto" << "Qorvanto";
    }
    void titleIsTheProgramNameCutAtTheFirstDot()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(platform::titleFromProgramPath(path), title);
    }

    void errorTextGetsAFullStopAfterLettersAndDigits_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Invalid input value" << "Invalid input value.";
        QTest::newRow("digit") << "code 42" << "code 42.";
        // An Arabic letter counts as a letter too, so a test for ASCII letters would fail here.
        QTest::newRow("arabic") << "خطأ" << "خطأ.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("parenthesis") << "Cannot open (x)" << "Cannot open (x)";
        QTest::newRow("empty") << "" << "";
    }
    void errorTextGetsAFullStopAfterLettersAndDigits()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::errorBoxText(message), shown);
    }
};

QTEST_GUILESS_MAIN(Messages)
#include "tst_messages.moc"
