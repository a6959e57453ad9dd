// The main window's panes: the text a pane is given, exactly as a memo takes
// it, and none of it laid out before the pane is shown.
#include "platform/widgets/Pane.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {
QStringList blocks(const QPlainTextEdit& memo)
{
    QStringList out;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

int laidOutBlocks(const QPlainTextEdit& memo)
{
    int laidOut = 0;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
        laidOut += b.layout()->lineCount() > 0;
    return laidOut;
}

// Lines of words, as long as `characters` in all.
QString lines(int characters)
{
    QString text;
    while (text.size() < characters)
        text += QStringLiteral("كلمات and words %1\n").arg(text.size());
    return text.left(characters);
}
} // namespace

class PaneTest : public QObject {
    Q_OBJECT
private slots:
    void takesTheTextAsAMemoDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QString();
        QTest::newRow("one paragraph") << QStringLiteral("الأداة تعرض نصاً من سطر واحد");
        QTest::newRow("two paragraphs") << QStringLiteral("first\nثاني");
        QTest::newRow("a line break at the end") << QStringLiteral("one\n");
        QTest::newRow("two line breaks at the end") << QStringLiteral("one\n\n");
        QTest::newRow("a carriage return at the end") << QStringLiteral("one\r");
        QTest::newRow("carriage returns and line feeds") << QStringLiteral("one\r\ntwo\r\n\r\nthree");
        QTest::newRow("a paragraph separator at the end") << QStringLiteral("one") + QChar(QChar::ParagraphSeparator);
        QTest::newRow("longer than a piece") << lines(20000);
        QTest::newRow("one paragraph longer than a piece") << QString(20000, QLatin1Char('x'));
    }
    // The same blocks as QPlainTextEdit::setPlainText makes, nothing to undo,
    // unmodified; the text laid out only once the pane is shown, with the
    // caret before its first line.
    void takesTheTextAsAMemoDoes()
    {
        QFETCH(QString, text);
        QWidget window;
        window.resize(400, 300);
        platform::Pane pane(&window);
        pane.setGeometry(10, 10, 185, 193);
        pane.setPlainText(QStringLiteral("what it held before\nis gone"));
        pane.setPlainText(text);

        QPlainTextEdit memo;
        memo.setPlainText(text);
        QCOMPARE(blocks(pane), blocks(memo));
        QCOMPARE(pane.toPlainText(), memo.toPlainText());
        QVERIFY(!pane.document()->isUndoAvailable());
        QVERIFY(!pane.document()->isModified());
        QCOMPARE(laidOutBlocks(pane), 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(pane.textCursor().position(), 0);
        QVERIFY(laidOutBlocks(pane) > 0);
    }
};

QTEST_MAIN(PaneTest)
#include "tst_pane.moc"
