#pragma once
#include "platform/core/Fd.h"
#include "platform/media/Sound.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QProgressBar;
class QShortcut;
class QToolButton;

namespace platform {

// The media player bar: nine buttons over a media player. A file is opened
// first (which never starts it); each button is enabled only while it can act
// in the player's present state, and the bar plays on while its window is hidden.
class MediaPlayer : public QWidget, private sound::Listener {
    Q_OBJECT
public:
    // Opening: the media system is still reading the file, past the moment
    // open() waits for it; no button acts.
    enum class Mode { NotOpen, Stopped, Playing, Paused, Opening };
    enum class Button { Play, Pause, Stop, Next, Prev, Step, Back, Record, Eject };
    static constexpr int kButtonCount = 9;
    // How far the step and back buttons move.
    static constexpr qint64 kStepMilliseconds = 1000;
    // How long open() waits for the media system's verdict, the window
    // taking no input meanwhile, before it lets the window go on.
    static constexpr int kMomentMilliseconds = 50;

    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Opens fileName(), closing an open file first. The media system reads
    // the file in the background. A verdict within the moment is given
    // before open() returns, as if the file were read in place: opened(), or
    // platform::Error with the media system's text, leaving no file open.
    // A later one comes while the window goes on, the bar showing that it is
    // opening and Esc stopping it: opened(), or the error in the error box.
    void open();
    // Stops an open under way: no file, nothing said.
    void cancelOpen();
    void close();

    // 0: every open goes on past its moment, however soon the file is read.
    int moment() const { return moment_; }
    void setMoment(int milliseconds) { moment_ = milliseconds; }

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
    // The file open() was given is open, stopped at its start.
    void opened();
    // What the media system reports on the open file, passed on for open().
    void soundStatusChanged(platform::sound::Status status);
    void soundHasAudioChanged();
    void soundErrorOccurred(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void newPlayer();
    // Ends the player and closes its file.
    void letGo();
    void drawIcons();
    void setMode(Mode mode);
    void seek(qint64 ms);
    // The verdict on the file being opened: empty for a file that plays.
    void settleOpening(const QString& failure);
    void showOpening(bool opening);
    // A failure the learner hears of from the error box, once the media
    // system's report that brought it has been handled: no file is left open.
    void failLater(const QString& failure);

    void statusChanged(sound::Status status) override;
    void hasAudioChanged() override;
    void errorOccurred(const QString& text) override;

    std::unique_ptr<sound::Player> player_;
    // The open file, held for the media system, which reads it through /proc.
    Fd file_;
    std::array<QToolButton*, kButtonCount> buttons_{};
    QString fileName_;
    QString openPath_; // the full path of the file open or being opened
    Mode mode_ = Mode::NotOpen;
    int moment_ = kMomentMilliseconds;
    // Set while open() waits out its moment: where the verdict goes.
    bool inMoment_ = false;
    QString momentFailure_;
    QTimer openTimeout_;
    QTimer noSoundGrace_;
    QProgressBar* progress_ = nullptr;
    QShortcut* cancelKey_ = nullptr;
};

} // namespace platform
