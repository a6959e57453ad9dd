// The sound and text viewer example: opening sound files on the player bar
// and the bar's buttons in each state (the text viewer has tst_textviewer).
#include "Files.h"
#include "Modal.h"
#include "TestApp.h"

#include "platform/media/MediaPlayer.h"

#include <QDataStream>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <cmath>


using platform::MediaPlayer;

namespace {

using testsupport::writeFile;
using testsupport::window;

// A mono 16-bit PCM wave of a 440 Hz tone.
QByteArray wave(int milliseconds, int rate = 8000)
{
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const qint16 s = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(char(s & 0xff)).append(char((s >> 8) & 0xff));
    }
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.writeRawData("RIFF", 4);
    ds << quint32(36 + pcm.size());
    ds.writeRawData("WAVEfmt ", 8);
    ds << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    ds.writeRawData("data", 4);
    ds << quint32(pcm.size());
    ds.writeRawData(pcm.constData(), int(pcm.size()));
    return out;
}

} // namespace

class SoundViewerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWidget* w = nullptr;
    MediaPlayer* player = nullptr;
    QLabel* label1 = nullptr;
    QString prompt;

    QList<testsupport::Modal> openThroughDialog(const QString& path)
    {
        return testsupport::withModals([&] { QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton); },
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
        QVERIFY(dir.isValid());
        w = window("Form33");
        player = w->findChild<MediaPlayer*>("MediaPlayer1");
        label1 = w->findChild<QLabel*>("Label1");
        QVERIFY(player && label1);
        prompt = label1->text();
        QCOMPARE(prompt, QStringLiteral("أدخل عنوان ملف نصي + اللاحقة"));
        w->show();
        writeFile(dir.filePath("tone.wav"), wave(3000));
    }

    void noFileEnablesNoButton()
    {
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
        QVERIFY(openThroughDialog(path).size() == 1);
        QCOMPARE(label1->text(), path);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QTRY_VERIFY(player->length() > 2500);
        QCOMPARE(enabledButtons(), QStringLiteral("100111101"));

        QTest::mouseClick(player->button(MediaPlayer::Button::Play), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Playing);
        QCOMPARE(enabledButtons(), QStringLiteral("011111101"));
        QTRY_VERIFY(player->position() > 0);

        QTest::mouseClick(player->button(MediaPlayer::Button::Pause), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Paused);
        QCOMPARE(enabledButtons(), QStringLiteral("111111101"));

        QTest::mouseClick(player->button(MediaPlayer::Button::Stop), Qt::LeftButton);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Stopped);
        QCOMPARE(enabledButtons(), QStringLiteral("100111101"));

        QTest::mouseClick(player->button(MediaPlayer::Button::Next), Qt::LeftButton);
        QTRY_COMPARE(player->position(), player->length());
        QTest::mouseClick(player->button(MediaPlayer::Button::Prev), Qt::LeftButton);
        QTRY_COMPARE(player->position(), qint64(0));
        QTest::mouseClick(player->button(MediaPlayer::Button::Step), Qt::LeftButton);
        QTRY_COMPARE(player->position(), MediaPlayer::kStepMilliseconds);
        QTest::mouseClick(player->button(MediaPlayer::Button::Back), Qt::LeftButton);
        QTRY_COMPARE(player->position(), qint64(0));
    }

    void playsOnWhileTheWindowIsHidden()
    {
        QTest::mouseClick(player->button(MediaPlayer::Button::Play), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(window("Form29")->isVisible());
        const qint64 before = player->position();
        QTRY_VERIFY(player->position() > before);
        QCOMPARE(player->mode(), MediaPlayer::Mode::Playing);
        window("Form29")->hide();
        w->show();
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
        QTest::qWait(300); // a second report of the same failure would show here
        QVERIFY2(seen.size() == 2, qPrintable(QStringLiteral("modals %1, player mode %2, label %3")
                                                  .arg(seen.size()).arg(int(player->mode())).arg(label1->text())));
        QCOMPARE(seen[1].objectName, QStringLiteral("ErrorBox"));
        QVERIFY(!seen[1].text.isEmpty());
        QCOMPARE(label1->text(), good);
        QCOMPARE(player->mode(), MediaPlayer::Mode::NotOpen);
    }
};

TUTOR_TEST_MAIN(SoundViewerTest)
#include "tst_soundviewer.moc"
