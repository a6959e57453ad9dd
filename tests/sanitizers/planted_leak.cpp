// Not a test of the program but of the sanitizer build's leak rules: a leak of
// our own, planted where a rule too broad for the libraries under us would
// hide it — in our listener, run by the event loop while the media system is
// loaded and has played a sound. CTest passes this program only when the leak
// checker reports that leak.
#include "platform/media/Sound.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

char* volatile kept = nullptr;

Q_NEVER_INLINE void plantedLeakOfOurOwn()
{
    kept = new char[77];
    kept = nullptr;
}

// A tenth of a second of silence: mono 8-bit PCM at 8 kHz.
QByteArray silence()
{
    const QByteArray pcm(800, char(0x80));
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.writeRawData("RIFF", 4);
    ds << quint32(36 + pcm.size());
    ds.writeRawData("WAVEfmt ", 8);
    ds << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    ds.writeRawData("data", 4);
    ds << quint32(pcm.size());
    ds.writeRawData(pcm.constData(), int(pcm.size()));
    return out;
}

class Listener : public platform::sound::Listener {
public:
    void statusChanged(platform::sound::Status status) override
    {
        if (status == platform::sound::Status::Loaded || status == platform::sound::Status::EndOfFile) {
            plantedLeakOfOurOwn();
            std::puts("the media system answered; a leak of ours is planted");
            QCoreApplication::quit();
        }
    }
    void hasAudioChanged() override {}
    void errorOccurred(const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QCoreApplication::exit(1);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("silence.wav")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(silence()) < 0)
        return 1;
    file.close();
    Listener listener;
    platform::sound::Player* player = platform::sound::createPlayer(&listener, &app);
    player->setFile(file.fileName());
    player->play();
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(1); });
    const int status = app.exec();
    delete player;
    return status;
}
