// The sound as the installed program gets it, for the package check in a
// fresh system: placed in the folder of the installed program, this loads
// the sound module from where the program looks for it (beside its folder,
// by the program's own function) and opens a short sound file with it, so
// that a module, a Qt Multimedia or a GStreamer plugin missing from the
// package's dependencies shows here. Not installed.
#include "platform/core/Error.h"
#include "platform/media/Sound.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using platform::sound::Status;

// A second of a 440 Hz tone, 8 kHz mono 16-bit PCM, in a WAV file.
QByteArray toneWav()
{
    constexpr int kRate = 8000;
    QByteArray samples;
    for (int i = 0; i < kRate; ++i) {
        const int phase = (i * 440 * 4 / kRate) % 4; // a triangle: 0 1 0 -1
        const qint16 v = qint16(phase == 1 ? 8000 : phase == 3 ? -8000 : 0);
        samples.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    const auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
        return b;
    };
    const auto le32 = [&](quint32 v) { return le(v, 4); };
    const auto le16 = [&](quint32 v) { return le(v, 2); };
    return "RIFF" + le32(36 + quint32(samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(kRate) +
           le32(kRate * 2) + le16(2) + le16(16) + "data" + le32(quint32(samples.size())) + samples;
}

class Watch : public platform::sound::Listener {
public:
    void statusChanged(Status s) override
    {
        status = s;
        if (s == Status::Loaded || s == Status::Invalid)
            QCoreApplication::quit();
    }
    void hasAudioChanged() override {}
    void errorOccurred(const QString& text) override
    {
        error = text;
        QCoreApplication::quit();
    }
    Status status = Status::NoFile;
    QString error;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    QFile file(wav);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(toneWav()) < 0) {
        out << "cannot write the sound file\n";
        return 1;
    }
    file.close();
    Watch watch;
    std::unique_ptr<platform::sound::Player> player;
    try {
        player.reset(platform::sound::createPlayer(&watch, &app));
    } catch (const platform::Error& e) {
        out << e.text() << '\n';
        return 1;
    }
    player->setFile(wav);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    app.exec();
    if (player->status() != Status::Loaded || !player->hasAudio() || player->duration() <= 0) {
        out << "the sound file did not load: " << (watch.error.isEmpty() ? player->errorString() : watch.error) << '\n';
        return 1;
    }
    out << "sound module loaded; a WAV file of " << player->duration() << " ms opened with sound\n";
    return 0;
}
