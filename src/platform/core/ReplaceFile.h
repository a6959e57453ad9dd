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
// error text ("Cannot create file "<path>". <reason>").
class Refusal : public std::exception {
public:
    explicit Refusal(QString reason) : reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }
    const char* what() const noexcept override { return "refused"; }

private:
    QString reason_;
};

// The folder part of a path, as the kernel walks it: "." for a bare name.
QByteArray folderOf(const QByteArray& path);

// Whether the kernel's protection of links in sticky, world-writable folders
// (such as /tmp) forbids following a link there: it is neither ours nor the
// folder owner's. The rule is kept whether or not the running kernel has it
// turned on (fs.protected_symlinks), so that a write is refused as cp is
// refused on a system that has.
bool protectedLink(const struct stat& folder, const struct stat& link);
// The same for the last part of a path; false when it is no link.
bool protectedLink(const QByteArray& path);

// The file a write will replace or make. A symbolic link is followed as the
// kernel would (one that the protection above forbids is refused), and the
// file is found through its folder, so that the new version takes the place
// of exactly the file that was checked.
struct Destination {
    Fd folder;       // the folder the file is (or will be) in, opened as a path
    QByteArray name; // its name in that folder
    bool exists = false;
    struct stat st {};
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
    bool replacesExisting() const { return destination_.exists; }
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
