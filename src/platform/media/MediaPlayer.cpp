#include "platform/media/MediaPlayer.h"

#include "platform/core/Colour.h"
#include "platform/core/Error.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include <utility>

#include <sys/stat.h>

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
        return MediaPlayer::tr("The file could not be played: \"%1\"").arg(path);
    return MediaPlayer::tr("The file \"%1\" could not be played: %2").arg(path, text);
}

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent)
{
    // A file that the media system has not judged by then is refused, and
    // one that loads without sound is given a moment for its tracks to be
    // reported before it is called no sound file.
    openTimeout_.setSingleShot(true);
    openTimeout_.setInterval(kOpenTimeoutMs);
    connect(&openTimeout_, &QTimer::timeout, this, [this] { settleOpening(tr("The media system did not answer in time")); });
    noSoundGrace_.setSingleShot(true);
    noSoundGrace_.setInterval(kNoSoundGraceMs);
    connect(&noSoundGrace_, &QTimer::timeout, this, [this] {
        if (player_ && !player_->hasAudio())
            settleOpening(tr("The file holds no sound that can be played: \"%1\"").arg(openPath_));
    });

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
void MediaPlayer::letGo()
{
    player_.reset();
    file_.reset();
}

void MediaPlayer::newPlayer()
{
    player_.reset();
    player_.reset(sound::createPlayer(this, this));
}

void MediaPlayer::statusChanged(sound::Status status)
{
    if (mode_ == Mode::Opening) {
        // Only the first verdict counts: some back ends report one failure
        // twice. A file counts as open once the media system has loaded it
        // and found its sound; a file that loads without any is no sound file.
        if (status == sound::Status::Invalid)
            settleOpening(mediaSystemSays(openPath_, player_->errorString()));
        else if (status == sound::Status::Loaded && player_->hasAudio())
            settleOpening(QString());
        else if (status == sound::Status::Loaded)
            noSoundGrace_.start();
    } else if (status == sound::Status::EndOfFile && (mode_ == Mode::Playing || mode_ == Mode::Paused)) {
        // A file played to its end has a length and is at it. One that ends
        // with neither has played nothing: the media system read no sound
        // in it, whatever it said when it was opened.
        if (player_->duration() <= 0 && player_->position() <= 0)
            failLater(tr("The file \"%1\" ended without playing any sound").arg(openPath_));
        else
            setMode(Mode::Stopped);
    }
    emit soundStatusChanged(status);
}

void MediaPlayer::hasAudioChanged()
{
    if (mode_ == Mode::Opening && player_->hasAudio() && player_->status() == sound::Status::Loaded)
        settleOpening(QString());
    emit soundHasAudioChanged();
}

void MediaPlayer::errorOccurred(const QString& text)
{
    if (mode_ == Mode::Opening)
        settleOpening(mediaSystemSays(openPath_, text));
    else if (mode_ != Mode::NotOpen)
        failLater(mediaSystemSays(openPath_, text)); // a file that fails while it plays is no longer open
    emit soundErrorOccurred(text);
}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::event(QEvent* event)
{
    // The icons are read when the bar is first shown, not when it is made (nor
    // polished, which every widget is in the program's first moments): the
    // style's pictures cost start-up time in a window that may never be opened.
    if (event->type() == QEvent::Show && buttons_[0]->icon().isNull())
        drawIcons();
    if (event->type() == QEvent::Resize && progress_)
        progress_->setGeometry(rect());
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
    case Mode::Opening:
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
    // The moment counts from here: the first open loads the media system.
    QElapsedTimer held;
    held.start();
    close();
    const QString path = fileName_.startsWith(QLatin1Char('/')) ? fileName_ : currentFolder() + QLatin1Char('/') + fileName_;
    // The media system is given the file found here, through its descriptor:
    // a name that is not UTF-8 reaches it as well as any, and what it reads
    // is the file that was found to be one.
    Fd file;
    try {
        Reached found = reach(nativeName(path), LastLink::Follow);
        if (found.entry && S_ISREG(found.st.st_mode))
            file = std::move(found.entry);
    } catch (const Refusal&) {
    }
    if (!file)
        throw Error(tr("The specified file could not be found: \"%1\"").arg(path));
    newPlayer();
    file_ = std::move(file);
    openPath_ = path;
    setMode(Mode::Opening);
    openTimeout_.start();

    // The media system reads the file in the background. Its verdict within
    // the moment (some come at once) is given here, the learner's input
    // waiting meanwhile.
    inMoment_ = true;
    momentFailure_.clear();
    player_->setFile(QString::fromLatin1(descriptorPath(file_.get())));
    if (mode_ == Mode::Opening && held.elapsed() < moment_) {
        QEventLoop wait;
        QTimer::singleShot(int(moment_ - held.elapsed()), &wait, &QEventLoop::quit);
        connect(this, &MediaPlayer::modeChanged, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    inMoment_ = false;
    if (mode_ == Mode::Opening)
        showOpening(true);
    else if (mode_ == Mode::NotOpen && !momentFailure_.isEmpty())
        throw Error(std::exchange(momentFailure_, QString()));
    else if (mode_ != Mode::NotOpen)
        emit opened();
}

void MediaPlayer::settleOpening(const QString& failure)
{
    if (mode_ != Mode::Opening)
        return;
    openTimeout_.stop();
    noSoundGrace_.stop();
    showOpening(false);
    if (inMoment_) {
        // open() gives the verdict.
        momentFailure_ = failure;
        if (!failure.isEmpty())
            letGo();
        setMode(failure.isEmpty() ? Mode::Stopped : Mode::NotOpen);
    } else if (failure.isEmpty()) {
        setMode(Mode::Stopped);
        emit opened();
    } else {
        failLater(failure);
    }
}

void MediaPlayer::failLater(const QString& failure)
{
    // Cut off at once, so that nothing more it says is heard; the box waits
    // until the report that brought the failure has been handled.
    letGo();
    openTimeout_.stop();
    noSoundGrace_.stop();
    showOpening(false);
    setMode(Mode::NotOpen);
    QTimer::singleShot(0, this, [failure] { showError(failure); });
}

void MediaPlayer::showOpening(bool opening)
{
    if (opening && !progress_) {
        // Made on the first long open: most runs never have one.
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("OpenProgress"));
        progress_->setRange(0, 0);
        progress_->setTextVisible(false);
        progress_->setAccessibleName(tr("Opening the sound file; Esc stops it"));
        progress_->setToolTip(progress_->accessibleName());
        cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), window());
        // Beside another long load of the window, Esc stops one, then the other.
        connect(cancelKey_, &QShortcut::activated, this, &MediaPlayer::cancelOpen);
        connect(cancelKey_, &QShortcut::activatedAmbiguously, this, &MediaPlayer::cancelOpen);
    }
    if (!progress_)
        return;
    progress_->setGeometry(rect());
    progress_->setVisible(opening);
    progress_->raise();
    cancelKey_->setEnabled(opening);
}

void MediaPlayer::cancelOpen()
{
    if (mode_ == Mode::Opening)
        close();
}

void MediaPlayer::close()
{
    openTimeout_.stop();
    noSoundGrace_.stop();
    showOpening(false);
    letGo();
    if (mode_ != Mode::NotOpen)
        setMode(Mode::NotOpen);
}

void MediaPlayer::play()
{
    if (mode_ == Mode::NotOpen || mode_ == Mode::Opening)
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
    if (mode_ == Mode::NotOpen || mode_ == Mode::Opening)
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
