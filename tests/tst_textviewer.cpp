// The text viewer of the sound and text window: what the memo holds after a
// load, the failures and refusals, and a long load's progress and Esc.
#include "Files.h"
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "platform/core/FileTexts.h"
#include "platform/core/Messages.h"
#include "platform/files/FileOps.h"
#include "platform/files/TextFile.h"
#include "platform/files/TextLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace {

using testsupport::window;
using testsupport::writeFile;

// The text as the memo's document holds it: each line ends in a paragraph
// separator, where the file's lines end and where the document ends a
// paragraph of its own accord.
QString heldText(const QByteArray& bytes)
{
    QString text = platform::decodeText(bytes);
    for (QChar& c : text)
        if (c == u'\n' || c == u'\xfdd0' || c == u'\xfdd1')
            c = QChar::ParagraphSeparator;
    return text;
}

// Each line of the memo counts the lines it is laid out in, or one until it
// is laid out, and the memo's count of lines, the scroll bar's range, is
// their sum: a line counted wrongly is lost from the end of the scroll bar's
// reach or doubled after it. Empty when they agree.
QString lineCountMismatch(const QPlainTextEdit* memo)
{
    int sum = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const int laidOut = block.layout()->lineCount();
        const int expected = laidOut > 0 ? laidOut : 1;
        if (block.lineCount() != expected)
            return QStringLiteral("line %1 counts %2 lines, %3 laid out")
                .arg(block.blockNumber() + 1)
                .arg(block.lineCount())
                .arg(expected);
        sum += expected;
    }
    if (memo->document()->lineCount() != sum)
        return QStringLiteral("the memo counts %1 lines, its lines %2").arg(memo->document()->lineCount()).arg(sum);
    return {};
}

// "VmHWM" or "VmRSS" of this process, in kB.
qint64 memoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// From here on the peak resident size is counted afresh.
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Lines of 63 letters and a line end: 128 of them fill one piece exactly.
QByteArray letterLines(int count, const QByteArray& end = "\n")
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += QByteArray(63, char('a' + i % 26)) + end;
    return out;
}

} // namespace

class TextViewerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWidget* w = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* view = nullptr;
    QProgressBar* bar = nullptr;
    platform::TextLoader* loader = nullptr;

    // The view button pressed on the path; the load waited for.
    void viewFile(const QString& path)
    {
        edit->setText(path);
        QTest::mouseClick(view, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!loader->busy(), 120000);
    }

    // The window active, as for a key the learner presses (a box shown before takes it away here).
    void activate()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // Turns the loop, a slice of the load at a time, until the memo has at
    // most `left` pieces, and one at least, still to take.
    bool turnUntilPiecesLeft(std::size_t left)
    {
        QElapsedTimer clock;
        clock.start();
        while (loader->busy() && clock.elapsed() < 60000) {
            if (loader->piecesLeft() > 0 && loader->piecesLeft() <= left)
                return true;
            QCoreApplication::processEvents();
        }
        return false;
    }

    // Every load goes on past the press, its memo taking one piece a turn of
    // the loop, until the returned guard ends.
    auto inSlices()
    {
        loader->setMoment(0);
        loader->setSliceMicroseconds(0);
        return qScopeGuard([this] {
            loader->setMoment(platform::TextLoader::kMomentMilliseconds);
            loader->setSliceMicroseconds(platform::TextLoader::kSliceMicroseconds);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        w = window("Form33");
        memo = w->findChild<QPlainTextEdit*>("Memo1");
        edit = w->findChild<QLineEdit*>("Edit1");
        view = w->findChild<QPushButton*>("Button4");
        bar = w->findChild<QProgressBar*>("TextProgress");
        loader = w->findChild<platform::TextLoader*>();
        QVERIFY(memo && edit && view && bar && loader);
        testsupport::showOnly(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void failuresLeaveTheMemo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty edit") << "" << "لا يمكن فتح الملف \"\". لا يوجد ملف أو مجلد بهذا الاسم.";
        QTest::newRow("missing file") << "missing.txt"
                                      << QStringLiteral("لا يمكن فتح الملف \"%1\". لا يوجد ملف أو مجلد بهذا الاسم")
                                             .arg(QDir::current().absoluteFilePath("missing.txt")) + ".";
        QTest::newRow("folder") << QDir::tempPath()
                                << QStringLiteral("لا يمكن فتح الملف \"%1\". هذا مجلد وليس ملفاً").arg(QDir::tempPath()) + ".";
    }
    void failuresLeaveTheMemo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        memo->setPlainText("kept");
        const QList<testsupport::Modal> seen = testsupport::withModals([&] { viewFile(typed); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
        QCOMPARE(seen[0].text, message);
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lf only") << QByteArray("one\ntwo\n\nthree") << "one\ntwo\n\nthree";
        QTest::newRow("cr only") << QByteArray("one\rtwo\r\rthree") << "one\ntwo\n\nthree";
        QTest::newRow("cr lf") << QByteArray("one\r\ntwo\r\n") << "one\ntwo\n";
        QTest::newRow("mixed") << QByteArray("a\r\rb\r\nc\n\rd") << "a\n\nb\nc\n\nd";
        QTest::newRow("arabic utf-8") << QByteArray("مرحبا\r\nqorvanto") << "مرحبا\nqorvanto";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void lineBreaks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = dir.filePath("view.txt");
        writeFile(path, bytes);
        memo->setPlainText("earlier text that must go");
        viewFile(path);
        QCOMPARE(memo->toPlainText(), shown);
        QVERIFY(!memo->isReadOnly());
    }

    // A loaded file is the memo's new starting point, whatever was typed and
    // wherever the memo was scrolled: nothing to undo, unmodified, the caret
    // and the view at its first line.
    void loadIsAFreshText()
    {
        QString lines;
        for (int i = 0; i < 200; ++i)
            lines += QStringLiteral("line %1\n").arg(i);
        const QString path = dir.filePath("long.txt");
        writeFile(path, lines.toUtf8());
        memo->setPlainText(lines);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "typed");
        QVERIFY(memo->document()->isUndoAvailable());
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        QSignalSpy changed(memo, &QPlainTextEdit::textChanged);
        viewFile(path);
        QCOMPARE(memo->toPlainText(), lines);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!memo->document()->isUndoAvailable());
        QVERIFY(!memo->document()->isModified());
        QCOMPARE(memo->textCursor().position(), 0);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        // Typing goes on from there, and can be undone back to the file.
        QTest::keyClicks(memo, "x");
        QVERIFY(memo->toPlainText().startsWith("xline 0"));
        memo->undo();
        QCOMPARE(memo->toPlainText(), lines);
    }

    // The memo takes a long text in pieces of whole lines, a slice of them
    // at a time: wherever the pieces and slices meet, each line is there
    // once, in its place, counted as the lines it is laid out in, and drawn
    // as the memo draws the same text given at once.
    void memoHoldsTheFileExactly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray piece = letterLines(128);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line without its end") << QByteArray("abc");
        QTest::newRow("a piece less a character") << piece.chopped(1);
        QTest::newRow("a piece exactly") << piece;
        QTest::newRow("a piece and a character") << piece + "x";
        QTest::newRow("three pieces and a line, lf") << letterLines(3 * 128 + 1);
        QTest::newRow("three pieces and a line, cr lf") << letterLines(3 * 128 + 1, "\r\n");
        QTest::newRow("three pieces and a line, lone cr") << letterLines(3 * 128 + 1, "\r");
        QTest::newRow("three pieces, the last line without its end") << letterLines(3 * 128) + QByteArray(40, 'z');
        QTest::newRow("a piece's lines of empty lines") << QByteArray(platform::kTextPieceLines, '\n');
        QTest::newRow("a piece's lines and one") << QByteArray(platform::kTextPieceLines + 1, '\n');
        QTest::newRow("empty lines over many pieces, the last one not") << QByteArray(5000, '\n') + "end";
        QByteArray wrapped;
        for (int i = 0; i < 300; ++i)
            wrapped += QStringLiteral("سطر %1 يلتف في المذكرة، line %1 that wraps in the memo; ").arg(i).repeated(3).toUtf8() + "\n";
        QTest::newRow("wrapped lines over pieces") << wrapped;
        QTest::newRow("paragraph and frame separators") << QByteArray("a\xe2\x80\xa9" "b\xef\xb7\x90" "c\xef\xb7\x91" "d\n").repeated(3000);
        QTest::newRow("the longest line allowed") << QByteArray(platform::kMaxTextLineLength, 'a') + "\nb";

    }
    void memoHoldsTheFileExactly()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("exact.txt");
        writeFile(path, bytes);
        const QString held = heldText(bytes);
        activate();
        // The memo as the learner left it, before the text is given (from
        // empty: a memo scrolled before keeps a fraction of a line's height
        // as its view's offset through a setPlainText).
        auto typedInto = [&] {
            memo->clear();
            memo->setPlainText("earlier text that must go");
            QTest::keyClicks(memo, "typed");
        };
        // The memo's first lines and its last, scrolled to the end.
        // The caret, which blinks, is left out.
        auto shown = [&] {
            const int caret = memo->cursorWidth();
            memo->setCursorWidth(0);
            memo->verticalScrollBar()->setValue(0);
            const QImage first = memo->grab().toImage();
            memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
            const QImage last = memo->grab().toImage();
            memo->setCursorWidth(caret);
            return std::make_pair(first, last);
        };
        memo->clear();
        memo->setPlainText(platform::decodeText(bytes));
        const auto given = shown();

        for (const bool slices : {false, true}) {
            const QString how = slices ? QStringLiteral("in slices") : QStringLiteral("as the press goes");
            std::optional<decltype(inSlices())> sliced;
            if (slices)
                sliced.emplace(inSlices());
            typedInto();
            QSignalSpy changed(memo, &QPlainTextEdit::textChanged);
            viewFile(path);

            QVERIFY2(memo->document()->toRawText() == held, qPrintable(how));
            QCOMPARE(memo->blockCount(), int(held.count(QChar::ParagraphSeparator)) + 1);
            QCOMPARE(changed.size(), 1);
            QVERIFY(!memo->document()->isUndoAvailable());
            QVERIFY(!memo->document()->isModified());
            QCOMPARE(memo->textCursor().position(), 0);
            QCOMPARE(memo->verticalScrollBar()->value(), 0);
            const auto loaded = shown();
            QVERIFY2(loaded.first == given.first, qPrintable(how));
            QVERIFY2(loaded.second == given.second, qPrintable(how + QStringLiteral(", scrolled to the end")));
            const QString mismatch = lineCountMismatch(memo);
            QVERIFY2(mismatch.isEmpty(), qPrintable(how + QStringLiteral(": ") + mismatch));
        }
    }

    // Whatever the name leads to, the viewer does not wait for it: a pipe
    // nobody writes to, a device that never ends, a file a writer holds
    // locked, a file too big for the memo. Each gives one error at once.
    void refusesWhatWouldHoldTheWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << dir.filePath("pipe.txt") << platform::texts::notRegular();
        QTest::newRow("endless device") << "/dev/zero" << platform::texts::notRegular();
        QTest::newRow("locked by a writer") << dir.filePath("locked.txt") << platform::texts::locked();
        QTest::newRow("over 2^31 characters")
            << dir.filePath("huge.txt") << platform::texts::tooLarge().arg(QStringLiteral("2147483649"), QStringLiteral("268435456"));
    }
    void refusesWhatWouldHoldTheWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        const QByteArray pipe = QFile::encodeName(dir.filePath("pipe.txt"));
        QVERIFY(QFile::exists(dir.filePath("pipe.txt")) || ::mkfifo(pipe.constData(), 0644) == 0);
        writeFile(dir.filePath("locked.txt"), "a writer holds this");
        const int writer = ::open(QFile::encodeName(dir.filePath("locked.txt")).constData(), O_RDWR);
        QVERIFY(writer >= 0 && ::flock(writer, LOCK_EX) == 0);
        // Sparse: it takes no room on the disk.
        const int huge = ::open(QFile::encodeName(dir.filePath("huge.txt")).constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(huge >= 0 && ::ftruncate(huge, (off_t(1) << 31) + 1) == 0);
        ::close(huge);

        memo->setPlainText("kept");
        edit->setText(typed);
        const QList<testsupport::Modal> seen = testsupport::withModals([&] { QTest::mouseClick(view, Qt::LeftButton); });
        ::close(writer);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
        QCOMPARE(seen[0].text, platform::errorBoxText(QStringLiteral("لا يمكن فتح الملف \"%1\". %2").arg(typed, reason)));
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));
    }

    // What the memo must lay out bounds a text more than its bytes: every
    // file here opens whole, the window answering meanwhile, or is refused
    // with the figure that is too large. The longest the window was held and
    // the memory the load took are printed for each.
    void textsTheMemoMustLayOut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");   // -1: refused
        QTest::addColumn<QString>("reason");
        const qsizetype limit = platform::kMaxTextLineLength;
        auto longLine = [&](qsizetype at, qsizetype length) {
            return platform::texts::lineTooLong().arg(at).arg(length).arg(limit);
        };
        auto tooManyLines = [](qsizetype characters, qsizetype lines) {
            const qint64 memory = platform::textMemory(characters, lines);
            return platform::texts::tooManyLines()
                .arg(lines)
                .arg((memory + (1 << 20) - 1) >> 20)
                .arg(platform::kMaxTextMemory >> 20);
        };
        QTest::newRow("an unbroken line at the limit") << QByteArray(limit, 'a') << 1 << QString();
        QTest::newRow("an unbroken line past it") << QByteArray(limit + 1, 'a') << -1 << longLine(1, limit + 1);
        QTest::newRow("an unbroken line of a megabyte") << QByteArray(1 << 20, 'a') << -1 << longLine(1, 1 << 20);
        QTest::newRow("a long line after short ones")
            << QByteArray("a\n").repeated(5) + QByteArray(20000, 'b') + "\nc" << -1 << longLine(6, 20000);
        QTest::newRow("a million empty lines") << QByteArray(1000000, '\n') << 1000001 << QString();
        QTest::newRow("a million lone carriage returns") << QByteArray(1000000, '\r') << 1000001 << QString();
        QTest::newRow("half a million paragraph separators")
            << QByteArray("\xe2\x80\xa9").repeated(500000) << 500001 << QString();
        const QByteArray mix = QByteArray("x\r\n\ryy\xe2\x80\xa9") + QByteArray(9000, 'z') + "\n";
        QTest::newRow("a mix") << mix.repeated(2000) + "end" << 4 * 2000 + 1 << QString();
        const int many = 25000000;
        QTest::newRow("empty lines past the memory") << QByteArray(many, '\n') << -1 << tooManyLines(many, many + 1);
        QTest::newRow("lone carriage returns past the memory") << QByteArray(many, '\r') << -1 << tooManyLines(many, many + 1);
        QTest::newRow("paragraph separators past the memory")
            << QByteArray("\xe2\x80\xa9").repeated(many) << -1 << tooManyLines(many, many + 1);
    }
    void textsTheMemoMustLayOut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        QFETCH(QString, reason);
        const QString path = dir.filePath("hostile.txt");
        writeFile(path, bytes);
        const QString held = lines > 0 ? heldText(bytes) : QString();
        bytes = QByteArray(); // no more of the test's memory than the load's own
        memo->setPlainText("kept");
        QCoreApplication::processEvents();

        // A timer of 10 ms beside the load: the longest gap between its ticks.
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        connect(&tick, &QTimer::timeout, this, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        const qint64 before = memoryKb("VmRSS:");
        resetPeakMemory();
        sinceTick.start();
        tick.start(10);
        const QList<testsupport::Modal> seen = testsupport::withModals([&] { viewFile(path); });
        tick.stop();
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        qInfo("%s: longest gap %.0f ms, peak %+.0f MB", QTest::currentDataTag(), longest,
              (memoryKb("VmHWM:") - before) / 1024.0);

        if (lines < 0) {
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen[0].text, platform::errorBoxText(platform::fileops::openError(path, reason)));
            QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));
        } else {
            QVERIFY(seen.isEmpty());
            QCOMPARE(memo->blockCount(), lines);
            QVERIFY(memo->document()->toRawText() == held);
        }
    }

    // A load that goes on past the press keeps the memo as it was and shows
    // its progress at the foot of the window a moment later; the window goes
    // on taking input. Esc stops it, the memo keeping what it had. Let alone,
    // it fills the memo when it is done.
    void longLoadShowsItsProgressAndEscCancelsIt()
    {
        const QString path = dir.filePath("slow.txt");
        const int lines = 300000;
        writeFile(path, QByteArray(lines - 1, '\n'));
        memo->setPlainText("kept");
        activate();

        edit->setText(path);
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY(loader->busy());
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), w->height() - 1);
        QCOMPARE(bar->width(), w->width());
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));
        QTest::keyClicks(edit, "x");
        QCOMPARE(edit->text(), path + "x");
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!loader->busy());
        QVERIFY(!bar->isVisible());
        // The reading and the giving back have ended: nothing is handed over after them.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(testsupport::runQueuedWork());
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));

        viewFile(path);
        QCOMPARE(memo->blockCount(), lines);
        QVERIFY(!bar->isVisible());
    }

    // Esc, wherever the load has come to, leaves the memo as it was: its
    // text, what can be undone, the caret and the view, the document itself.
    void escAtAnyPointLeavesTheMemoAsItWas_data()
    {
        QTest::addColumn<int>("piecesLeft"); // -1: while the file is read
        QTest::newRow("while the file is read") << -1;
        QTest::newRow("as the memo starts") << 40;
        QTest::newRow("after a slice") << 39;
        QTest::newRow("halfway") << 20;
        QTest::newRow("before the last piece") << 1;
    }
    void escAtAnyPointLeavesTheMemoAsItWas()
    {
        QFETCH(int, piecesLeft);
        const QString path = dir.filePath("cancelled.txt");
        writeFile(path, letterLines(40 * 128));
        QString before;
        for (int i = 0; i < 200; ++i)
            before += QStringLiteral("line %1\n").arg(i);
        memo->setPlainText(before);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "typed");
        memo->verticalScrollBar()->setValue(50);
        const QPointer<QTextDocument> document = memo->document();
        const QString text = memo->toPlainText();
        const int caret = memo->textCursor().position();

        const auto sliced = inSlices();
        activate();
        edit->setText(path);
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY(loader->busy());
        if (piecesLeft >= 0)
            QVERIFY(turnUntilPiecesLeft(std::size_t(piecesLeft)));
        QVERIFY(loader->busy());
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!loader->busy());
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(testsupport::runQueuedWork());
        QCOMPARE(memo->document(), document.data());
        QCOMPARE(memo->toPlainText(), text);
        QCOMPARE(memo->textCursor().position(), caret);
        QCOMPARE(memo->verticalScrollBar()->value(), 50);
        QVERIFY(memo->document()->isUndoAvailable());
        QVERIFY(memo->document()->isModified());
        memo->undo();
        QCOMPARE(memo->toPlainText(), before);
    }

    // A big text the memo showed is given back on a worker thread as the next
    // one comes; the memo takes the mouse again once it is gone.
    void aBigTextGivesWayToTheNext()
    {
        const QString first = dir.filePath("first.txt");
        const QString second = dir.filePath("second.txt");
        writeFile(first, letterLines(60000));
        writeFile(second, letterLines(60001, "\r\n"));
        viewFile(first);
        QCOMPARE(memo->blockCount(), 60001);
        const QPointer<QTextDocument> shown = memo->document();
        viewFile(second);
        QCOMPARE(memo->blockCount(), 60002);
        QVERIFY(memo->document()->toRawText() == heldText(letterLines(60001)));
        QTRY_VERIFY(shown.isNull());
        QTRY_VERIFY([&] {
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
            return memo->textCursor().position() > 0;
        }());
    }

    // A relative name resolves against the process's current folder.
    void relativeNameUsesTheCurrentFolder()
    {
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        writeFile(dir.filePath("here.txt"), "from the current folder");
        viewFile("here.txt");
        QDir::setCurrent(old);
        QCOMPARE(memo->toPlainText(), QStringLiteral("from the current folder"));
    }
};

TUTOR_TEST_MAIN(TextViewerTest)
#include "tst_textviewer.moc"
