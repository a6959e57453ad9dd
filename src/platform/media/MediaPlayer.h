#pragma once
#include "platform/core/Fd.h"
#include "platform/media/Sound.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QToolButton;

namespace platform {

// The media player bar: nine buttons over a media player. A file is opened
// first (which never starts it); each button is enabled only while it can act
// in the player's present state, and the bar plays on while its window is hidden.
class MediaPlayer : public QWidget, private sound::Listener {
    Q_OBJECT
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };
    enum class Button { Play, Pause, Stop, Next, Prev, Step, Back, Record, Eject };
    static constexpr int kButtonCount = 9;
    // How far the step and back buttons move.
    static constexpr qint64 kStepMilliseconds = 1000;

    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Opens fileName(), closing an open file first. Waits until the media
    // system has read the file; throws platform::Error with its text when it
    // cannot be opened, leaving the player with no file.
    void open();
    void close();

    void play();
    void pause(); // pauses, or resumes when paused
    void stop();
    void next();     // to the end
    void previous(); // to the start
    void step();
    void back();
    void eject();

    Mode mode() const { return mode_; }
    qint64 length() const;   // milliseconds
    qint64 position() const; // milliseconds
    QToolButton* button(Button b) const { return buttons_[static_cast<int>(b)]; }
    // Which buttons can act in a state; record never can for files.
    static bool enabledIn(Mode mode, Button button);

signals:
    void modeChanged(platform::MediaPlayer::Mode mode);
    // What the media system reports on the open file, passed on for open().
    void soundStatusChanged(platform::sound::Status status);
    void soundHasAudioChanged();
    void soundErrorOccurred(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void newPlayer();
    void drawIcons();
    void setMode(Mode mode);
    void seek(qint64 ms);

    void statusChanged(sound::Status status) override;
    void hasAudioChanged() override { emit soundHasAudioChanged(); }
    void errorOccurred(const QString& text) override { emit soundErrorOccurred(text); }

    std::unique_ptr<sound::Player> player_;
    // The open file, held for the media system, which reads it through /proc.
    Fd file_;
    std::array<QToolButton*, kButtonCount> buttons_{};
    QString fileName_;
    Mode mode_ = Mode::NotOpen;
};

} // namespace platform
