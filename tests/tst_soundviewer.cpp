// The sound and text viewer example: opening sound files on the player bar,
// the bar's buttons in each state, and the text viewer.
#include "Files.h"
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "platform/core/FileTexts.h"
#include "platform/core/Messages.h"
#include "platform/media/MediaPlayer.h"
#include "platform/files/TextFile.h"
#include "platform/files/TextLoader.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QProgressBar>
#include <QScopeGuard>
#include <QtEndian>
#include <cmath>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::MediaPlayer;

namespace {

using testsupport::writeFile;
using testsupport::window;

// A RIFF WAVE file of PCM samples: the format, then the data chunk, then
// whatever follows it.
QByteArray riffWave(int channels, int bits, int rate, const QByteArray& pcm, const QByteArray& after = QByteArray(),
                    int riffSizeShort = 0)
{
    const int frame = channels * bits / 8;
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.writeRawData("RIFF", 4);
    ds << quint32(36 + pcm.size() + after.size() - riffSizeShort);
    ds.writeRawData("WAVEfmt ", 8);
    ds << quint32(16) << quint16(1) << quint16(channels) << quint32(rate) << quint32(rate * frame) << quint16(frame)
       << quint16(bits);
    ds.writeRawData("data", 4);
    ds << quint32(pcm.size());
    ds.writeRawData(pcm.constData(), int(pcm.size()));
    ds.writeRawData(after.constData(), int(after.size()));
    return out;
}

// Unsigned 8-bit samples of a 440 Hz tone.
QByteArray tone8(int samples, int rate)
{
    QByteArray pcm;
    for (int i = 0; i < samples; ++i)
        pcm.append(char(128 + int(60 * std::sin(2 * M_PI * 440 * i / rate))));
    return pcm;
}

// A mono 16-bit PCM wave of a 440 Hz tone.
QByteArray wave(int milliseconds, int rate = 8000)
{
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const qint16 s = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(char(s & 0xff)).append(char((s >> 8) & 0xff));
    }
    return riffWave(1, 16, rate, pcm);
}

} // namespace

class SoundViewerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // This and the two pointers after it are null until initTestCase has looked them up.
    QWidget* w = nullptr;
    MediaPlayer* player = nullptr;
    QLabel* label1 = nullptr;
    QString prompt;

    // Chooses the file in the sound dialog and waits for the player's
    // verdict, however long the media system takes: the modals seen until
    // then, an error box the verdict brings among them.
    QList<testsupport::Modal> openThroughDialog(const QString& path)
    {
        return testsupport::withModals([&] {
            QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            const QDeadlineTimer deadline(30000);
            while (player->mode() == MediaPlayer::Mode::Opening && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
            testsupport::runQueuedWork();
        },
                                       [&](QWidget* m) {
                                           if (auto* d = qobject_cast<QFileDialog*>(m)) {
                                               if (path.endsWith(QLatin1String("wav")))
                                                   d->selectNameFilter(QStringLiteral("wav (*wav)"));
                                               testsupport::chooseFile(d, path);
                                           } else {
                                               qobject_cast<QDialog*>(m)->accept();
                                           }
                                       });
    }
    // The media system's objects of the file the bar has open or had: once
    // they are gone, nothing more can be reported of it.
    int mediaObjects() const
    {
        int n = 0;
        for (QObject* child : player->children())
            n += child->inherits("QMediaPlayer");
        return n;
    }
    // Plays the open file to its end.
    void playToTheEnd()
    {
        QTest::mouseClick(player->button(MediaPlayer::Button::Play), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(player->mode() != MediaPlayer::Mode::Playing, 20000);
    }
    QString enabledButtons() const
    {
        QString out;
        for (int i = 0; i < MediaPlayer::kButtonCount; ++i)
            out += player->button(MediaPlayer::Button(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip the other tests, so they can use the
        // pointers without checking them again.
        QVERIFY(dir.isValid());
        w = window("Form33");
        player = w->findChild<MediaPlayer*>("MediaPlayer1");
        label1 = w->findChild<QLabel*>("Label1");
        QVERIFY(player && label1);
        // Kept before a file is opened, since opening one puts its path in this label.
        prompt = label1->text();
        QCOMPARE(prompt, QStringLiteral("أدخل عنوان ملف نصي + اللاحقة"));
        w->show();
        // Three seconds leaves the playing tests time to see the position move before the tone
        // ends. The file goes when the temporary folder is destroyed.
        writeFile(dir.filePath("tone.wav"), wave(3000));
    }

    void noFileEnablesNoButton()
    {
        // Holds because no earlier test has opened a file.
        QCOMPARE(enabledButtons(), QStringLiteral("000000000"));
    }

    void dialogOffersTheTwoMasksFirstSelected()
    {
        const QList<testsupport::Modal> seen =
            testsupport::withModals([&] { QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton); },
                                    [&](QWidget* m) {
                                        auto* d = qobject_cast<QFileDialog*>(m);
                                        QCOMPARE(d->objectName(), QStringLiteral("OpenDialog1"));
                                        QCOMPARE(d->nameFilters(), (QStringList{"mp3 (*mp3)", "wav (*wav)"}));
                                        QCOMPARE(d->selectedNameFilter(), QStringLiteral("mp3 (*mp3)"));
                                        // With a default suffix Qt would extend a chosen name that
                                        // has no dot, and a file called tonemp3 could not be
                                        // picked under its own name.
                                        QVERIFY(d->defaultSuffix().isEmpty());
                                        testsupport::reject(m);
                                    });
        QCOMPARE(seen.size(), 1);
        // A cancelled dialog changes nothing.
        QCOMPARE(label1->text(), prompt);
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
    }

    // Buttons in order: play, pause, stop, next, previous, step, back, record, eject.
    void buttonsFollowThePlayersState()
    {
        const QString path = dir.filePath("tone.wav");
        // A single modal shows that the file opened without an error box.
        QVERIFY(openThroughDialog(path).size() == 1);
        QCOMPARE(label1->text(), path);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        // Polled because the length need not be known as soon as the file is open. The tone lasts
        // 3000 ms, and 2500 leaves room for a player that reports a little less.
        QTRY_VERIFY(player->length() > 2500);
        // Across the three states checked here just the first three characters change: 100 when
        // stopped, 011 when playing, 111 when paused. The other six stay at 111101, with record
        // disabled.
        QCOMPARE(enabledButtons(), QStringLiteral("100111101"));

        QTest::mouseClick(player->button(MediaPlayer::Button::Play), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Playing);
        QCOMPARE(enabledButtons(), QStringLiteral("011111101"));
        // Waits for real progress, so that the pause below happens in the middle of the tone.
        QTRY_VERIFY(player->position() > 0);

        QTest::mouseClick(player->button(MediaPlayer::Button::Pause), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Paused);
        QCOMPARE(enabledButtons(), QStringLiteral("111111101"));

        QTest::mouseClick(player->button(MediaPlayer::Button::Stop), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QCOMPARE(enabledButtons(), QStringLiteral("100111101"));

        // The four moves build on one another: Next goes to the end, Prev back to 0, Step forward
        // from 0 by kStepMilliseconds, and Back returns by the same amount. Each is polled, as the
        // position may follow the click late.
        QTest::mouseClick(player->button(MediaPlayer::Button::Next), Qt::LeftButton);
        QTRY_COMPARE(player->position(), player->length());
        QTest::mouseClick(player->button(MediaPlayer::Button::Prev), Qt::LeftButton);
        QTRY_COMPARE(player->position(), qint64(0));
        QTest::mouseClick(player->button(MediaPlayer::Button::Step), Qt::LeftButton);
        QTRY_COMPARE(player->position(), MediaPlayer::kStepMilliseconds);
        QTest::mouseClick(player->button(MediaPlayer::Button::Back), Qt::LeftButton);
        QTRY_COMPARE(player->position(), qint64(0));
    }

    // A folder whose name is not UTF-8 beside its look-alike: the file typed
    // as the lists show it is opened from the folder it names, and the
    // look-alike, which holds no such file, is never taken for it.
    void opensFromAFolderNamedByItsBytes()
    {
        const QByteArray root = QFile::encodeName(dir.path());
        testsupport::makeLookAlikeFolders(root);
        testsupport::writeNativeFile(root + '/' + testsupport::kByteFolder + "/byte.wav", wave(3000));
        // The name typed, answered from the loop so that a box the dialog
        // shows is answered too; a dialog still open after it is cancelled.
        const auto typed = [&](const QString& path) {
            return testsupport::withModals(
                [&] {
                    QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
                    QTRY_VERIFY_WITH_TIMEOUT(player->mode() != MediaPlayer::Mode::Opening, 30000);
                },
                [&](QWidget* m) {
                    if (auto* d = qobject_cast<QFileDialog*>(m)) {
                        QTimer::singleShot(0, d, [d, path] {
                            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
                            static_cast<QDialog*>(d)->accept();
                            if (d->isVisible())
                                d->reject();
                        });
                    } else {
                        qobject_cast<QDialog*>(m)->accept();
                    }
                });
        };
        const QString shown = dir.path() + QStringLiteral("/d\\xFF/byte.wav");
        QCOMPARE(typed(shown).size(), 1);
        QCOMPARE(label1->text(), shown);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QTRY_VERIFY(player->length() > 2500);

        const QList<testsupport::Modal> seen = typed(dir.path() + QStringLiteral("/d\uFFFD/byte.wav"));
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].className, QStringLiteral("QMessageBox"));
        QVERIFY2(seen[1].text.startsWith(QLatin1String("byte.wav\n")), qPrintable(seen[1].text));
        QCOMPARE(label1->text(), shown);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
    }

    void playsOnWhileTheWindowIsHidden()
    {
        // Starts from the tone the test before left open, stopped and at position 0. Without an
        // open file Play would be disabled and the click would do nothing.
        QTest::mouseClick(player->button(MediaPlayer::Button::Play), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(window("Form29")->isVisible());
        // Read after the window is hidden, so the progress checked next was made while it was out
        // of sight.
        const qint64 before = player->position();
        QTRY_VERIFY(player->position() > before);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Playing);
        // Puts the windows back as the later tests expect them, since this window must be visible
        // to take their clicks.
        window("Form29")->hide();
        w->show();
        // Eject closes the file, which brings back the state with no button enabled.
        QTest::mouseClick(player->button(MediaPlayer::Button::Eject), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
        QCOMPARE(enabledButtons(), QStringLiteral("000000000"));
    }

    void mp3OpensAndPlays()
    {
        const QString lame = QStandardPaths::findExecutable("lame");
        if (lame.isEmpty())
            QSKIP("lame is not installed: no MP3 to test with");
        // The name ends in mp3 without a dot, as the dialog's mask allows.
        const QString mp3 = dir.filePath("tonemp3");
        writeFile(dir.filePath("tone44.wav"), wave(3000, 44100));
        // execute() waits for the encoder and returns its exit code, or a negative number if it
        // could not start or crashed, so 0 also shows that the MP3 was written.
        QCOMPARE(QProcess::execute(lame, {"--quiet", dir.filePath("tone44.wav"), mp3}), 0);
        QCOMPARE(openThroughDialog(mp3).size(), 1);
        QCOMPARE(label1->text(), mp3);
        QTRY_VERIFY(player->length() > 2500);
        QTest::mouseClick(player->button(MediaPlayer::Button::Play), Qt::LeftButton);
        QTRY_VERIFY(player->position() > 0);
        QTest::mouseClick(player->button(MediaPlayer::Button::Stop), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
    }

    void unplayableFilesGiveOneErrorBox_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text named wav") << QByteArray("just some words, not a sound\n").repeated(40);
        QByteArray damaged = wave(500);
        damaged.replace(8, 8, "XXXXXXXX");
        QTest::newRow("damaged header") << damaged;
        // A DTD module the media system takes for a picture: no sound in it.
        QTest::newRow("no sound stream")
            << QByteArray("<!--\n  Names of the office document's modules.\n-->\n"
                          "<!ENTITY % office \"xmlns:office CDATA #FIXED 'urn:office'\">\n");
    }
    void unplayableFilesGiveOneErrorBox()
    {
        QFETCH(QByteArray, content);
        const QString good = dir.filePath("tone.wav");
        const QList<testsupport::Modal> first = openThroughDialog(good);
        QVERIFY2(first.size() == 1, qPrintable(first.last().text));
        const QString bad = dir.filePath("bad.wav");
        writeFile(bad, content);
        const QList<testsupport::Modal> seen = openThroughDialog(bad);
        // Once the failed file's media objects are gone nothing more is said
        // of it: a second report of the failure would have shown by then.
        const QList<testsupport::Modal> later = testsupport::withModals([&] {
            QTRY_COMPARE_WITH_TIMEOUT(mediaObjects(), 0, 20000);
            testsupport::runQueuedWork();
        });
        QVERIFY(later.isEmpty());
        QVERIFY2(seen.size() == 2, qPrintable(QStringLiteral("modals %1, player mode %2, label %3")
                                                  .arg(seen.size()).arg(int(player->mode())).arg(label1->text())));
        QCOMPARE(seen[1].objectName, QStringLiteral("ErrorBox"));
        QVERIFY2(seen[1].text.contains(bad), qPrintable(seen[1].text));
        QCOMPARE(label1->text(), good);
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
        QCOMPARE(enabledButtons(), QStringLiteral("000000000"));
    }

    // WAV files GStreamer's parser would end before any sound: the pad byte
    // after an odd-sized data chunk of 8-bit mono sound (with a RIFF size
    // that counts it or not), a few bytes after the sound. They play whole.
    void wavesWithBytesAfterTheirSoundPlay_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("length");
        QTest::newRow("odd size and its pad byte") << riffWave(1, 8, 11025, tone8(6615, 11025), QByteArray(1, '\0')) << qint64(600);
        QTest::newRow("RIFF size without the pad byte")
            << riffWave(1, 8, 22050, tone8(11025, 22050), QByteArray(1, '\0'), 1) << qint64(500);
        QTest::newRow("three bytes after the sound") << riffWave(1, 8, 22050, tone8(11026, 22050), "abc") << qint64(500);
    }
    void wavesWithBytesAfterTheirSoundPlay()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, length);
        const QString path = dir.filePath("pad.wav");
        writeFile(path, content);
        QCOMPARE(openThroughDialog(path).size(), 1);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QCOMPARE(label1->text(), path);
        QTRY_VERIFY(qAbs(player->length() - length) <= 1);
        const QList<testsupport::Modal> seen = testsupport::withModals([&] {
            playToTheEnd();
            testsupport::runQueuedWork();
        });
        QCOMPARE(seen.size(), 0);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QCOMPARE(player->position(), player->length());
    }

    // A sound file with no sound in it never ends as if it had played: the
    // player's error names it, and no file is left open.
    void aFileThatPlaysNothingIsAnError()
    {
        const QString path = dir.filePath("empty.wav");
        writeFile(path, riffWave(1, 8, 11025, QByteArray()));
        QList<testsupport::Modal> seen = openThroughDialog(path);
        if (player->mode() == MediaPlayer::Mode::Stopped)
            seen += testsupport::withModals([&] {
                playToTheEnd();
                testsupport::runQueuedWork();
            });
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].objectName, QStringLiteral("ErrorBox"));
        QVERIFY2(seen[1].text.contains(path), qPrintable(seen[1].text));
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
        QCOMPARE(enabledButtons(), QStringLiteral("000000000"));
    }

    // An open that goes on past its moment lets the window go on: the bar
    // shows that it is opening and no button acts; Esc stops it, saying
    // nothing, and the label keeps its text. Let alone, it opens the file.
    void longOpenShowsItsProgressAndEscStopsIt()
    {
        const QString before = label1->text();
        const int moment = player->moment();
        player->setMoment(0);
        const auto restored = qScopeGuard([&] { player->setMoment(moment); });
        const QString path = dir.filePath("tone.wav");
        const auto chooseTone = [&](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            d->selectNameFilter(QStringLiteral("wav (*wav)"));
            testsupport::chooseFile(d, path);
        };
        const auto click = [&] { QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton); };

        QCOMPARE(testsupport::withModals(click, chooseTone).size(), 1);
        // Back from the dialog, as the window manager makes it active again.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* progress = player->findChild<QProgressBar*>("OpenProgress");
        QVERIFY(progress && progress->isVisible());
        QCOMPARE(player->mode(), MediaPlayer::Mode::Opening);
        QCOMPARE(enabledButtons(), QStringLiteral("000000000"));
        const QList<testsupport::Modal> said = testsupport::withModals([&] {
            QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
            QTRY_COMPARE(mediaObjects(), 0);
            testsupport::runQueuedWork();
        });
        QCOMPARE(said.size(), 0);
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
        QVERIFY(!progress->isVisible());
        QCOMPARE(label1->text(), before);

        QCOMPARE(testsupport::withModals(click, chooseTone).size(), 1);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Opening);
        QTRY_COMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QVERIFY(!progress->isVisible());
        QCOMPARE(label1->text(), path);
        QCOMPARE(enabledButtons(), QStringLiteral("100111101"));
    }

    // A sparse WAV of 4.2 GB whose header gives no length: GStreamer's parser
    // walks its gigabytes of zeros for minutes. The open lets the window go
    // on past its moment, and Esc stops it.
    void aHugeSparseWaveDoesNotHoldTheWindow()
    {
        const QString path = dir.filePath("huge.wav");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray header = riffWave(2, 16, 44100, QByteArray());
            qToLittleEndian<quint32>(0xffffffffu, header.data() + 40);
            file.write(header);
            QVERIFY(file.resize(4200000000LL));
        }
        const QString before = label1->text();
        const QList<testsupport::Modal> seen =
            testsupport::withModals([&] { QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton); },
                                    [&](QWidget* m) {
                                        auto* d = qobject_cast<QFileDialog*>(m);
                                        d->selectNameFilter(QStringLiteral("wav (*wav)"));
                                        testsupport::chooseFile(d, path);
                                    });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Opening);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
        QTRY_COMPARE(mediaObjects(), 0);
        QCOMPARE(label1->text(), before);
        QFile::remove(path);
    }

    void textViewerFailuresLeaveTheMemo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty edit") << "" << "لا يمكن فتح الملف \"\". لا يوجد ملف أو مجلد بهذا الاسم.";
        // A relative name is reported as the absolute path it resolves to in the current folder.
        // The + binds tighter than <<, so the full stop joins the message before both go into the
        // row.
        QTest::newRow("missing file") << "missing.txt"
                                      << QStringLiteral("لا يمكن فتح الملف \"%1\". لا يوجد ملف أو مجلد بهذا الاسم")
                                             .arg(QDir::current().absoluteFilePath("missing.txt")) + ".";
        QTest::newRow("folder") << QDir::tempPath()
                                << QStringLiteral("لا يمكن فتح الملف \"%1\". هذا مجلد وليس ملفاً").arg(QDir::tempPath()) + ".";
    }
    void textViewerFailuresLeaveTheMemo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        // Text that a failed load must leave alone; the last check compares against it.
        memo->setPlainText("kept");
        w->findChild<QLineEdit*>("Edit1")->setText(typed);
        const QList<testsupport::Modal> seen =
            testsupport::withModals([&] { QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton); });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
        QCOMPARE(seen[0].text, message);
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));
    }

    void textViewerLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lf only") << QByteArray("one\ntwo\n\nthree") << "one\ntwo\n\nthree";
        QTest::newRow("cr only") << QByteArray("one\rtwo\r\rthree") << "one\ntwo\n\nthree";
        QTest::newRow("cr lf") << QByteArray("one\r\ntwo\r\n") << "one\ntwo\n";
        // Read from the left: CR CR is two breaks, CR LF is one, and LF CR is two again, because a
        // CR joins only with an LF that comes after it.
        QTest::newRow("mixed") << QByteArray("a\r\rb\r\nc\n\rd") << "a\n\nb\nc\n\nd";
        QTest::newRow("arabic utf-8") << QByteArray("مرحبا\r\nqorvanto") << "مرحبا\nqorvanto";
        // An empty file is a valid text, and the memo must end up empty too.
        QTest::newRow("empty") << QByteArray() << "";
    }
    void textViewerLineBreaks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = dir.filePath("view.txt");
        writeFile(path, bytes);
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        // Without earlier text, the row with the empty file would pass even if the load did
        // nothing.
        memo->setPlainText("earlier text that must go");
        w->findChild<QLineEdit*>("Edit1")->setText(path);
        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        // Compared with no wait after the click, so a small file like this has to be loaded by the
        // time the click returns.
        QCOMPARE(memo->toPlainText(), shown);
        QVERIFY(!memo->isReadOnly());
    }

    // A loaded file is the memo's new starting point, whatever was typed and
    // wherever the memo was scrolled: nothing to undo, unmodified, the caret
    // and the view at its first line.
    void textViewerLoadIsAFreshText()
    {
        QString lines;
        for (int i = 0; i < 200; ++i)
            lines += QStringLiteral("line %1\n").arg(i);
        const QString path = dir.filePath("long.txt");
        writeFile(path, lines.toUtf8());
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        // The memo gets the same text as the file, so the typing that follows is the one
        // difference the load has to remove.
        memo->setPlainText(lines);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "typed");
        // These two checks make sure there is something to undo and something scrolled. Otherwise
        // the matching checks after the load would prove nothing.
        QVERIFY(memo->document()->isUndoAvailable());
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        // Set up after the typing, so that it counts the load's signal alone.
        QSignalSpy changed(memo, &QPlainTextEdit::textChanged);
        w->findChild<QLineEdit*>("Edit1")->setText(path);
        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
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

    // A long text goes into the memo in pieces of whole lines: every line is
    // there once, in its place, wherever the pieces meet, and the memo takes
    // it as one fresh text.
    void textViewerLongTextsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QString lines;
        // The Arabic letters take two bytes each in UTF-8, so byte positions and character
        // positions drift apart along the text.
        for (int i = 0; i < 3000; ++i)
            lines += QStringLiteral("سطر %1 of the text\n").arg(i);
        QString blankLines;
        for (int i = 0; i < 40000; ++i)
            blankLines += i % 7 ? QStringLiteral("\n") : QStringLiteral("x\n");
        // Thirty thousand characters with no break, so there is no line end inside to divide it
        // at.
        const QString longLine = QString(30000, QLatin1Char('a'));
        QTest::newRow("many lines") << lines;
        QTest::newRow("no line break at the end") << lines + QStringLiteral("last");
        QTest::newRow("mostly empty lines") << blankLines;
        QTest::newRow("a line longer than a piece") << lines + longLine + QStringLiteral("\n") + lines;
        QTest::newRow("one long line alone") << longLine;
    }
    void textViewerLongTextsWhole()
    {
        QFETCH(QString, text);
        const QString path = dir.filePath("whole.txt");
        writeFile(path, text.toUtf8());
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        memo->setPlainText("earlier text that must go");
        // Typing leaves the memo modified and with an undo step, which the load has to clear.
        QTest::keyClicks(memo, "typed");
        QSignalSpy changed(memo, &QPlainTextEdit::textChanged);
        w->findChild<QLineEdit*>("Edit1")->setText(path);
        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QCOMPARE(memo->toPlainText(), text);
        // A line break at the end opens one more, empty block: the 3000 lines of the first row
        // make 3001 blocks, and the long line alone makes 1.
        QCOMPARE(memo->blockCount(), int(text.count(QLatin1Char('\n'))) + 1);
        // However many pieces the text goes in by, listeners hear of one change.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!memo->document()->isUndoAvailable());
        QVERIFY(!memo->document()->isModified());
        QCOMPARE(memo->textCursor().position(), 0);
    }

    // Whatever the name leads to, the viewer does not wait for it: a pipe
    // nobody writes to, a device that never ends, a file a writer holds
    // locked, a file too big for the memo. Each gives one error at once.
    void textViewerRefusesWhatWouldHoldTheWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << dir.filePath("pipe.txt") << platform::texts::notRegular();
        QTest::newRow("endless device") << "/dev/zero" << platform::texts::notRegular();
        QTest::newRow("locked by a writer") << dir.filePath("locked.txt") << platform::texts::locked();
        // The first number is the size of huge.txt, 2^31 + 1 bytes, as set by ftruncate in the
        // test.
        QTest::newRow("over 2^31 characters")
            << dir.filePath("huge.txt") << platform::texts::tooLarge().arg(QStringLiteral("2147483649"), QStringLiteral("268435456"));
    }
    void textViewerRefusesWhatWouldHoldTheWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        const QByteArray pipe = QFile::encodeName(dir.filePath("pipe.txt"));
        // The test runs once per row and mkfifo fails on a name that exists, so the pipe is made
        // just the first time.
        QVERIFY(QFile::exists(dir.filePath("pipe.txt")) || ::mkfifo(pipe.constData(), 0644) == 0);
        writeFile(dir.filePath("locked.txt"), "a writer holds this");
        // An flock lock belongs to the open file description, so the viewer's own open of the file
        // meets it as a foreign lock, though both are in one process. The descriptor has to stay
        // open until the click has returned.
        const int writer = ::open(QFile::encodeName(dir.filePath("locked.txt")).constData(), O_RDWR);
        QVERIFY(writer >= 0 && ::flock(writer, LOCK_EX) == 0);
        // Sparse: it takes no room on the disk.
        const int huge = ::open(QFile::encodeName(dir.filePath("huge.txt")).constData(), O_WRONLY | O_CREAT, 0644);
        // The shift is done in off_t because 1 << 31 does not fit a 32-bit int. The length comes
        // to 2147483649.
        QVERIFY(huge >= 0 && ::ftruncate(huge, (off_t(1) << 31) + 1) == 0);
        ::close(huge);

        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        memo->setPlainText("kept");
        w->findChild<QLineEdit*>("Edit1")->setText(typed);
        const QList<testsupport::Modal> seen =
            testsupport::withModals([&] { QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton); });
        ::close(writer);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
        // The two-string form of arg() fills both places in one pass, so a % sign in the path is
        // not taken for a place marker. errorBoxText adds the closing full stop where the box
        // does.
        QCOMPARE(seen[0].text, platform::errorBoxText(QStringLiteral("لا يمكن فتح الملف \"%1\". %2").arg(typed, reason)));
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));
    }

    // A load that goes on past its moment shows its progress at the foot of
    // the window, which goes on taking input; Esc stops it and the memo keeps
    // what it had. Let alone, it fills the memo when it is done.
    void longLoadShowsItsProgressAndEscCancelsIt()
    {
        const QString path = dir.filePath("slow.txt");
        writeFile(path, "read on the worker thread\n");
        auto* loader = w->findChild<platform::TextLoader*>();
        auto* bar = w->findChild<QProgressBar*>("TextProgress");
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        QVERIFY(loader && bar);
        const int moment = loader->moment();
        loader->setMoment(0); // every load goes on past its moment
        const auto restored = qScopeGuard([&] { loader->setMoment(moment); });
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        memo->setPlainText("kept");
        w->findChild<QLineEdit*>("Edit1")->setText(path);

        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().bottom(), w->height() - 1);
        QCOMPARE(bar->width(), w->width());
        QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        // The reading has ended and said so: what it read is not handed over.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(testsupport::runQueuedWork());
        QCOMPARE(memo->toPlainText(), QStringLiteral("kept"));

        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QVERIFY(bar->isVisible());
        QTRY_COMPARE(memo->toPlainText(), QStringLiteral("read on the worker thread\n"));
        QVERIFY(!bar->isVisible());
    }

    // A sound file opening while a text loads: each press of Esc stops one
    // of the two, the next press the other.
    void escStopsBothLongLoadsInTurn()
    {
        const QString text = dir.filePath("both.txt");
        writeFile(text, "read on the worker thread\n");
        auto* loader = w->findChild<platform::TextLoader*>();
        const int textMoment = loader->moment(), soundMoment = player->moment();
        loader->setMoment(0);
        player->setMoment(0);
        const auto restored = qScopeGuard([&] {
            loader->setMoment(textMoment);
            player->setMoment(soundMoment);
        });
        const QString path = dir.filePath("tone.wav");
        QCOMPARE(testsupport::withModals([&] { QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton); },
                                         [&](QWidget* m) {
                                             auto* d = qobject_cast<QFileDialog*>(m);
                                             d->selectNameFilter(QStringLiteral("wav (*wav)"));
                                             testsupport::chooseFile(d, path);
                                         })
                     .size(),
                 1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->findChild<QLineEdit*>("Edit1")->setText(text);
        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QVERIFY(loader->busy());
        QCOMPARE(player->mode(), MediaPlayer::Mode::Opening);

        QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
        QCOMPARE(int(loader->busy()) + int(player->mode() == MediaPlayer::Mode::Opening), 1);
        QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Escape);
        QVERIFY(!loader->busy());
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
    }

    // A relative name resolves against the process's current folder.
    void relativeNameUsesTheCurrentFolder()
    {
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        writeFile(dir.filePath("here.txt"), "from the current folder");
        w->findChild<QLineEdit*>("Edit1")->setText("here.txt");
        QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
        // The old folder comes back before the comparison, because a failed QCOMPARE returns at
        // once and would leave the later code in the temporary folder. The name must therefore be
        // resolved during the click.
        QDir::setCurrent(old);
        QCOMPARE(w->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), QStringLiteral("from the current folder"));
    }
};

// The class with Q_OBJECT is defined in this source file rather than a header, so the moc output
// has to be included after it.
TUTOR_TEST_MAIN(SoundViewerTest)
#include "tst_soundviewer.moc"
