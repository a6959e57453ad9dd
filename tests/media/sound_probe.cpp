// Not a test: opens one sound file on the player bar as the sound example
// does, plays it, and prints one line of what came of it, for runs over many
// files (tests/media/sound-corpus.sh runs one process a file under a time
// limit). The line, tab-separated: the file, the verdict (refused, ended,
// playing, failed while playing, no verdict), how long open() held the
// window, how long the open took, the length, the text of any error.
#include "Modal.h"
#include "Queued.h"

#include "platform/core/Error.h"
#include "platform/media/MediaPlayer.h"
#include "shell/Application.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using platform::MediaPlayer;

namespace {
// How long a play is followed: a longer sound is playing if it got so far.
constexpr int kPlayFor = 3000;

void waitWhile(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_probe FILE\n");
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    MediaPlayer bar;
    bar.show();
    bar.setFileName(path);

    QString verdict, error;
    qint64 held = -1, opened = -1, length = 0;
    QElapsedTimer clock;
    const QList<testsupport::Modal> boxes = testsupport::withModals([&] {
        clock.start();
        try {
            bar.open();
        } catch (const platform::Error& e) {
            error = e.text();
        }
        held = clock.elapsed();
        waitWhile([&] { return bar.mode() == MediaPlayer::Mode::Opening; }, 20000);
        opened = clock.elapsed();
        testsupport::runQueuedWork();
        if (bar.mode() == MediaPlayer::Mode::Opening)
            verdict = QStringLiteral("no verdict");
        if (bar.mode() != MediaPlayer::Mode::Stopped)
            return;
        length = bar.length();
        bar.play();
        waitWhile([&] { return bar.mode() == MediaPlayer::Mode::Playing && clock.elapsed() - opened < kPlayFor; }, kPlayFor + 1000);
        testsupport::runQueuedWork();
        if (bar.mode() == MediaPlayer::Mode::Playing)
            verdict = bar.position() > 0 ? QStringLiteral("playing") : QStringLiteral("playing, position 0");
        else if (bar.mode() == MediaPlayer::Mode::Stopped)
            verdict = QStringLiteral("ended after %1 ms").arg(clock.elapsed() - opened);
        else
            verdict = QStringLiteral("failed while playing");
    });
    for (const testsupport::Modal& box : boxes)
        error += box.text;
    if (verdict.isEmpty())
        verdict = QStringLiteral("refused");
    QTextStream(stdout) << path << '\t' << verdict << '\t' << held << '\t' << opened << '\t' << length << '\t'
                        << error.simplified() << '\n';
    return 0;
}
