#pragma once
#include <QObject>
#include <QString>
#include <QtGlobal>

// The media system behind the media player bar. It lives in a module of its
// own (lib/qorvanto-tutor/libqorvanto-tutor-sound.so beside the program's bin
// folder, over Qt Multimedia), loaded on the first open of a sound file:
// linking the media system into the program would load it, its sound
// servers' client libraries and their codecs at every start, for the one
// window that plays sound.
//
// The module is a Qt plugin offering the PlayerFactory interface, so that Qt
// checks, before it loads it, that it was built against this Qt. The
// interfaces hold nothing but pure virtual functions, so that the module and
// the program share no code but Qt's.
namespace platform::sound {

// Where the media system is with the file it was given.
enum class Status { NoFile, Loading, Loaded, Invalid, EndOfFile };

// What a player reports, as it happens, on the thread that made it.
class Listener {
public:
    virtual void statusChanged(Status status) = 0;
    virtual void hasAudioChanged() = 0;
    virtual void errorOccurred(const QString& text) = 0;

protected:
    ~Listener() = default;
};

// One file's player. Deleting it stops it and cuts it off: it reports nothing
// more, and its media objects go when the loop next runs or with their parent.
class Player {
public:
    virtual ~Player() = default;
    virtual void setFile(const QString& path) = 0; // empty: no file
    virtual bool hasFile() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0; // milliseconds
    virtual qint64 duration() const = 0; // milliseconds
    virtual Status status() const = 0;
    virtual bool hasAudio() const = 0;
    virtual QString errorString() const = 0;
};

// What the module offers: new players, their media objects children of parent.
class PlayerFactory {
public:
    virtual ~PlayerFactory() = default;
    virtual Player* createPlayer(Listener* listener, QObject* parent) = 0;
};

inline constexpr char kModuleName[] = "libqorvanto-tutor-sound.so";

// The module in the file at this full path, loaded and kept loaded for the
// rest of the run: the media system keeps threads of its own. Throws
// platform::Error when the file cannot be loaded as the module.
PlayerFactory& loadModule(const QString& path);

// A new player from the module beside the running program, loaded on the
// first call. Throws platform::Error when the module cannot be loaded.
Player* createPlayer(Listener* listener, QObject* parent);

} // namespace platform::sound

#define TUTOR_SOUND_PLAYER_FACTORY_IID "io.github.qorvanto.tutor.SoundPlayerFactory/1"
Q_DECLARE_INTERFACE(platform::sound::PlayerFactory, TUTOR_SOUND_PLAYER_FACTORY_IID)
