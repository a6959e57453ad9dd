#include "platform/media/MediaPlayer.h"

#include "platform/core/Colour.h"
#include "platform/core/Error.h"
#include "platform/core/Guard.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace platform {

namespace {

constexpr int kOpenTimeoutMs = 15000;
constexpr int kNoSoundGraceMs = 1500;

struct ButtonLook {
    const char* name;
    const char* tip;
    QStyle::StandardPixmap icon; // SP_CustomBase: drawn here
};

constexpr ButtonLook kLooks[MediaPlayer::kButtonCount] = {
    {"btPlay", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Play"), QStyle::SP_MediaPlay},
    {"btPause", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Pause"), QStyle::SP_MediaPause},
    {"btStop", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Stop"), QStyle::SP_MediaStop},
    {"btNext", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Next track"), QStyle::SP_MediaSkipForward},
    {"btPrev", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Previous track"), QStyle::SP_MediaSkipBackward},
    {"btStep", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Step"), QStyle::SP_MediaSeekForward},
    {"btBack", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Back"), QStyle::SP_MediaSeekBackward},
    {"btRecord", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Record"), QStyle::SP_CustomBase},
    {"btEject", QT_TRANSLATE_NOOP("platform::MediaPlayer", "Eject"), QStyle::SP_CustomBase},
};

QIcon drawnIcon(MediaPlayer::Button b, const QColor& ink)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (b == MediaPlayer::Button::Record) {
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(QRectF(3, 3, 10, 10));
    } else {
        p.setBrush(ink);
        const QPointF tri[3] = {{8, 3}, {14, 10}, {2, 10}};
        p.drawPolygon(tri, 3);
        p.drawRect(QRectF(2, 12, 12, 2));
    }
    return QIcon(pm);
}

// The media system's own words (in English only) quoted by a sentence of ours.
QString mediaSystemSays(const QString& path, const QString& text)
{
    if (text.isEmpty())
        return text;
    return MediaPlayer::tr("The file \"%1\" could not be played: %2").arg(path, text);
}

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* b = new QToolButton(this);
        const ButtonLook& look = kLooks[i];
        b->setObjectName(QLatin1String(look.name));
        b->setToolTip(tr(look.tip));
        b->setAccessibleName(tr(look.tip));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(b);
        buttons_[i] = b;
    }
    const auto on = [this](Button b, void (MediaPlayer::*action)()) {
        connect(button(b), &QToolButton::clicked, this, guard([this, action] { (this->*action)(); }));
    };
    on(Button::Play, &MediaPlayer::play);
    on(Button::Pause, &MediaPlayer::pause);
    on(Button::Stop, &MediaPlayer::stop);
    on(Button::Next, &MediaPlayer::next);
    on(Button::Prev, &MediaPlayer::previous);
    on(Button::Step, &MediaPlayer::step);
    on(Button::Back, &MediaPlayer::back);
    on(Button::Eject, &MediaPlayer::eject);

    setMode(Mode::NotOpen);
}

// Every file gets a player of its own. The media system may still report on
// the previous file (some failures twice, loading late); the old player is cut
// off, so nothing it says is taken for the new file. The media system itself
// is loaded on the first open, not with the window: loading it costs the
// program's start-up more than every window together.
void MediaPlayer::newPlayer()
{
    player_.reset();
    player_.reset(sound::createPlayer(this, this));
}

void MediaPlayer::statusChanged(sound::Status status)
{
    // The end of the file leaves the player stopped.
    if (status == sound::Status::EndOfFile && mode_ != Mode::NotOpen)
        setMode(Mode::Stopped);
    emit soundStatusChanged(status);
}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::event(QEvent* event)
{
    // The icons are read when the bar is first shown, not when it is made (nor
    // polished, which every widget is in the program's first moments): the
    // style's pictures cost start-up time in a window that may never be opened.
    if (event->type() == QEvent::Show && buttons_[0]->icon().isNull())
        drawIcons();
    return QWidget::event(event);
}

void MediaPlayer::drawIcons()
{
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonLook& look = kLooks[i];
        const QIcon icon = look.icon == QStyle::SP_CustomBase
                               ? drawnIcon(static_cast<Button>(i), palette().color(QPalette::ButtonText))
                               : style()->standardIcon(look.icon);
        // Disabled, as the buttons are until a file is open, in the window's scheme.
        buttons_[i]->setIcon(iconInScheme(icon, buttons_[i], buttons_[i]->iconSize()));
    }
}

bool MediaPlayer::enabledIn(Mode mode, Button b)
{
    switch (mode) {
    case Mode::NotOpen:
        return false;
    case Mode::Stopped:
        return b != Button::Pause && b != Button::Stop && b != Button::Record;
    case Mode::Playing:
        return b != Button::Play && b != Button::Record;
    case Mode::Paused:
        return b != Button::Record;
    }
    return false;
}

void MediaPlayer::setMode(Mode mode)
{
    mode_ = mode;
    for (int i = 0; i < kButtonCount; ++i)
        buttons_[i]->setEnabled(enabledIn(mode, static_cast<Button>(i)));
    emit modeChanged(mode);
}

void MediaPlayer::open()
{
    close();
    newPlayer();
    const QString path = QFileInfo(fileName_).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        throw Error(tr("The specified file could not be found: \"%1\"").arg(path));

    // The media system reads the file in the background; wait for its verdict.
    // Only the first error counts: some back ends report one failure twice.
    QEventLoop wait;
    QString failure;
    bool done = false;
    const auto finish = [&] {
        done = true;
        wait.quit();
    };
    // A file counts as open once the media system has loaded it and found its
    // sound: a late report of the previous file's loading is not taken for
    // this one's, and a file that loads without any sound is no sound file.
    const auto loaded = [&] {
        if (player_->status() == sound::Status::Loaded && player_->hasAudio())
            finish();
    };
    const QMetaObject::Connection status =
        connect(this, &MediaPlayer::soundStatusChanged, &wait, [&](sound::Status s) {
            if (s == sound::Status::Invalid && failure.isEmpty()) {
                failure = mediaSystemSays(path, player_->errorString());
                finish();
            } else if (s == sound::Status::Loaded && !player_->hasAudio()) {
                // Give the tracks a moment to be reported before calling it no sound.
                QTimer::singleShot(kNoSoundGraceMs, &wait, [&] {
                    if (!done && !player_->hasAudio()) {
                        failure = tr("The file holds no sound that can be played: \"%1\"").arg(path);
                        finish();
                    }
                });
            }
            loaded();
        });
    const QMetaObject::Connection audio = connect(this, &MediaPlayer::soundHasAudioChanged, &wait, loaded);
    const QMetaObject::Connection error = connect(this, &MediaPlayer::soundErrorOccurred, &wait, [&](const QString& text) {
        if (failure.isEmpty())
            failure = mediaSystemSays(path, text);
        finish();
    });
    QTimer::singleShot(kOpenTimeoutMs, &wait, [&] {
        if (failure.isEmpty())
            failure = tr("The media system did not answer in time");
        finish();
    });
    player_->setFile(path);
    if (!done)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(status);
    disconnect(audio);
    disconnect(error);

    if (!failure.isEmpty() || !player_->hasAudio()) {
        if (failure.isEmpty())
            failure = mediaSystemSays(path, player_->errorString());
        player_->setFile(QString());
        throw Error(failure.isEmpty() ? tr("The file could not be played: \"%1\"").arg(path) : failure);
    }
    setMode(Mode::Stopped);
}

void MediaPlayer::close()
{
    if (!player_ || (mode_ == Mode::NotOpen && !player_->hasFile()))
        return;
    player_->stop();
    player_->setFile(QString());
    setMode(Mode::NotOpen);
}

void MediaPlayer::play()
{
    if (mode_ == Mode::NotOpen)
        return;
    if (player_->status() == sound::Status::EndOfFile)
        player_->setPosition(0);
    player_->play();
    setMode(Mode::Playing);
}

void MediaPlayer::pause()
{
    if (mode_ == Mode::Playing) {
        player_->pause();
        setMode(Mode::Paused);
    } else if (mode_ == Mode::Paused) {
        play();
    }
}

void MediaPlayer::stop()
{
    if (mode_ != Mode::Playing && mode_ != Mode::Paused)
        return;
    player_->pause();
    setMode(Mode::Stopped);
}

void MediaPlayer::seek(qint64 ms)
{
    if (mode_ == Mode::NotOpen)
        return;
    player_->setPosition(qBound<qint64>(0, ms, length()));
}

void MediaPlayer::next()
{
    seek(length());
}

void MediaPlayer::previous()
{
    seek(0);
}

void MediaPlayer::step()
{
    seek(position() + kStepMilliseconds);
}

void MediaPlayer::back()
{
    seek(position() - kStepMilliseconds);
}

void MediaPlayer::eject()
{
    close();
}

qint64 MediaPlayer::length() const
{
    return player_ ? player_->duration() : 0;
}

qint64 MediaPlayer::position() const
{
    return player_ ? player_->position() : 0;
}

} // namespace platform
