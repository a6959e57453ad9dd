// The sound module: the media player bar's media system over Qt Multimedia.
#include "platform/media/Sound.h"

#include "WaveFile.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

using platform::sound::Listener;
using platform::sound::Status;

// Folds Qt's finer states into the five of the interface. Buffered counts as Loaded because the
// file is then ready to play; a stalled or buffering one counts as Loading again, so Loading can
// also be reported after Loaded.
Status statusOf(QMediaPlayer::MediaStatus s)
{
    switch (s) {
    case QMediaPlayer::NoMedia:
        return Status::NoFile;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        return Status::Loaded;
    case QMediaPlayer::InvalidMedia:
        return Status::Invalid;
    case QMediaPlayer::EndOfMedia:
        return Status::EndOfFile;
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        break;
    }
    return Status::Loading;
}

class QtSoundPlayer final : public platform::sound::Player {
public:
    QtSoundPlayer(Listener* listener, QObject* parent) : player_(new QMediaPlayer(parent)), output_(new QAudioOutput(player_))
    {
        player_->setAudioOutput(output_);
        // The lambdas keep the bare listener pointer, so the listener has to outlive this object.
        // With player_ as sender and context, the disconnect() in the destructor removes all three
        // connections.
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_,
                         [listener](QMediaPlayer::MediaStatus s) { listener->statusChanged(statusOf(s)); });
        QObject::connect(player_, &QMediaPlayer::hasAudioChanged, player_, [listener] { listener->hasAudioChanged(); });
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                         [listener](QMediaPlayer::Error, const QString& text) { listener->errorOccurred(text); });
    }

    // The media system may still report on the file; the player is cut off
    // at once and goes when the loop next runs, or with its parent.
    ~QtSoundPlayer() override
    {
        // Disconnected before stop(), which may itself change the status and would otherwise still
        // reach the listener.
        player_->disconnect();
        player_->stop();
        player_->deleteLater();
    }

    // A WAV file that GStreamer's parser would take for empty is given to it
    // through a device that ends with the sound; every other file by its name.
    void setFile(const QString& path) override
    {
        QFile* previous = cut_;
        cut_ = nullptr;
        if (path.isEmpty()) {
            player_->setSource(QUrl());
        } else {
            QFile file(path);
            const qint64 end = file.open(QIODevice::ReadOnly) ? wave::soundEnd(file) : -1;
            if (end >= 0)
                cut_ = new wave::Cut(path, end, player_);
            if (cut_ && cut_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                player_->setSourceDevice(cut_, QUrl::fromLocalFile(path));
            } else {
                delete cut_;
                cut_ = nullptr;
                player_->setSource(QUrl::fromLocalFile(path));
            }
        }
        // The media system has let go of the device it read before.
        delete previous;
    }
    bool hasFile() const override { return !player_->source().isEmpty(); }
    void play() override { player_->play(); }
    void pause() override { player_->pause(); }
    void stop() override { player_->stop(); }
    void setPosition(qint64 ms) override { player_->setPosition(ms); }
    qint64 position() const override { return player_->position(); }
    qint64 duration() const override { return player_->duration(); }
    Status status() const override { return statusOf(player_->mediaStatus()); }
    bool hasAudio() const override { return player_->hasAudio(); }
    QString errorString() const override { return player_->errorString(); }

private:
    QMediaPlayer* player_;
    QAudioOutput* output_;
    QFile* cut_ = nullptr;
};

class QtSoundModule : public QObject, public platform::sound::PlayerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TUTOR_SOUND_PLAYER_FACTORY_IID)
    Q_INTERFACES(platform::sound::PlayerFactory)

public:
    // The caller owns the returned Player and deletes it; `parent` takes only the media objects
    // behind it.
    platform::sound::Player* createPlayer(Listener* listener, QObject* parent) override
    {
        return new QtSoundPlayer(listener, parent);
    }
};

} // namespace

#include "QtSoundPlayer.moc"
