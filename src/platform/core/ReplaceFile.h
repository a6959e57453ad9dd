#pragma once
#include "platform/core/Fd.h"
#include "platform/core/FileTexts.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <sys/stat.h>

// Writing a file the learner names without ever writing into the old one: the
// new version is made under a temporary name in the same folder, with the
// old file's mode, owner and extended attributes (its ACLs and our hidden and
// system flags among them) from the start, and renamed over the old one only
// once it is whole. Whatever cannot be kept that way is refused before a byte
// is written, and the old file stays exactly as it was.
namespace platform {

// What the system or one of our rules refused, as the reason part of an
// error text ("Cannot create file "<path>". <reason>"), with the error
// number when the system's error it is (0 for a rule of ours).
class Refusal : public std::exception {
public:
    explicit Refusal(QString reason, int error = 0) : reason_(std::move(reason)), error_(error) {}
    explicit Refusal(int error);
    const QString& reason() const { return reason_; }
    int error() const { return error_; }
    const char* what() const noexcept override { return "refused"; }

private:
    QString reason_;
    int error_;
};

// The folder part of a path, as the kernel walks it: "." for a bare name.
QByteArray folderOf(const QByteArray& path);

// Whether the kernel's protection of links in sticky, world-writable folders
// (such as /tmp) forbids following a link there: it is neither ours nor the
// folder owner's. The rule is kept whether or not the running kernel has it
// turned on (fs.protected_symlinks), so that what the kernel would refuse
// with it on is refused here too, as cp is refused there.
bool protectedLink(const struct stat& folder, const struct stat& link);

// What a path leads to. The path is walked a part at a time, each folder
// held open as a path (O_PATH) and the next part opened relative to it
// without following a link; a link is followed only where the rule above
// lets it be, so that a link another user planted is refused wherever it
// stands in the path. What is found stays open: every later step acts on
// that same file through its descriptor, whatever its name leads to by then.
enum class LastLink {
    Follow, // a link as the last part is followed (a file that is read or written)
    Keep,   // it is the file acted on itself (one that is renamed or removed)
};
struct Reached {
    Fd folder;      // the folder the last part is in
    QByteArray name; // the last part's name in that folder
    Fd entry;       // what is there, open as a path; closed when nothing is
    struct stat st {}; // its status, read through the descriptor
    bool throughLink = false; // the last part was a link that was followed
};
// Throws Refusal: a missing folder on the way, a part that is no folder, a
// protected link, too many links. A missing last part is no refusal.
Reached reach(const QByteArray& path, LastLink last);

// A descriptor's own name under /proc/self/fd, for the calls that have no
// form that takes a descriptor (or none that takes one open as a path): it
// leads to exactly the file the descriptor holds.
QByteArray descriptorPath(int fd);
// The file a descriptor holds (one open as a path), opened again with the
// flags given; never a link, since /proc does not follow one from there.
Fd reopen(int fd, int flags);

// The file a write will replace or make. A symbolic link is followed as the
// kernel would (one that the protection above forbids is refused), and the
// file is held open from the moment it is checked, so that what the new
// version copies from the old (owner, mode, attributes) comes from exactly
// the file that was checked.
struct Destination {
    Fd folder;       // the folder the file is (or will be) in, opened as a path
    QByteArray name; // its name in that folder
    Fd file;         // the existing file, opened as a path; closed for a new name
    struct stat st {};
    bool exists() const { return bool(file); }
};
// Throws Refusal: a missing folder, a folder or another kind of file in the
// way (a pipe, a device), a read-only file or one we may not write.
Destination findDestination(const QByteArray& path);

// A new version of a file, open for writing under a temporary name beside it.
// For a new name it is made with the mode given, which the user's umask then
// narrows as for any new file; for an existing file with that file's mode,
// owner and group and extended attributes. Throws Refusal where that cannot
// be had: a folder where no new file may be made, a file of another user or
// group that the user cannot give back to them, an attribute that cannot be
// kept, a file with other names (hard links), which a rename would split off.
class Replacement {
public:
    Replacement(Destination destination, mode_t newFileMode);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    int fd() const { return file_.get(); }
    bool replacesExisting() const { return destination_.exists(); }
    // Puts the new version in place: for a replaced file, once it is on disk.
    // Throws Refusal with the system's text when that fails; the old file
    // stays.
    void commit();

private:
    Destination destination_;
    QByteArray temporary_;
    Fd file_;
    bool committed_ = false;
};

// Gives a file every extended attribute of another (ACLs included) and takes
// away any it has that the other has not. `from` may be open as a path only.
// Returns 0, or the error number with `failed` naming the attribute that
// could not be set. With `skipUnsupported`, an attribute the file's file
// system cannot hold at all (ENOTSUP) is left behind, as `mv` leaves it.
int copyExtendedAttributes(int from, int to, QByteArray* failed, bool skipCapability = false,
                           bool skipUnsupported = false);

} // namespace platform
