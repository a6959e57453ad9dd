#pragma once
#include "platform/core/ReplaceFile.h"

#include <QString>

#include <memory>
#include <sys/stat.h>

namespace platform {
class WorkSteps;
}

// The file operations the example windows rely on, with the meanings the
// design was drawn for and safe on Linux. Every name is used as typed; a
// relative name resolves against the process's current folder.
namespace platform::fileops {

// Renames a file or folder, or moves it into another folder. Never replaces
// an existing name (not even a dangling symbolic link). A file, or a symbolic
// link, moves to another file system by being copied to the new name,
// flushed to disk, and only then removed at the old name; on failure the
// source stays and no partial copy is left. A folder does not leave its file
// system. Returns whether it moved; callers that mirror the design ignore it.
bool move(const QString& from, const QString& to);

// Removes a file, or a symbolic link (never its target). A folder stays, and
// so does a read-only file (no write permission for its owner). Returns
// whether it removed anything; callers that mirror the design ignore it.
bool remove(const QString& path);

// Copies a file's bytes to another name. The copy is written under a
// temporary name in the destination's folder and renamed over the old
// destination only when it is complete and on disk, so a failed copy (a full
// disk, a crash) leaves the earlier destination as it was. A copy onto the
// source itself, by any name that reaches it, fails and leaves it intact. A
// copy onto a symbolic link writes the file it leads to; onto a dangling one,
// a folder or a read-only file it fails. Throws platform::Error:
//   Cannot open file "<full path>". <system text>    the source
//   Cannot create file "<full path>". <system text>  the destination
void copy(const QString& from, const QString& to);

// The same copy in two halves, for one that may take long: the constructor
// opens the source and makes the destination's new version beside it,
// throwing as copy() does; finish() copies the bytes and puts the copy in
// place, wherever it is called. With `steps` it tells how far it has come
// and stops when it is no longer wanted (WorkCancelled). A copy that is
// never finished, or stops, leaves no trace: the destination stays as it was.
class Copying {
public:
    Copying(const QString& from, const QString& to);
    ~Copying();
    Copying(const Copying&) = delete;
    Copying& operator=(const Copying&) = delete;

    void finish(WorkSteps* steps = nullptr);

private:
    QString shownFrom_;
    QString shownTo_;
    Fd in_;
    struct stat source_ {};
    std::unique_ptr<Replacement> out_;
};

// Writes the component-stream file of the create tool (the integer 10 and the
// short string "yazre tuzmerani", 19 bytes) in the same safe way as copy.
// Throws platform::Error with the create error.
void create(const QString& path);

// The texts of the two errors, for a name as typed and a system text.
QString openError(const QString& path, const QString& reason);
QString createError(const QString& path, const QString& reason);

// The system's text for an error number, in the user's language.
using platform::systemText;

// A name as typed, made absolute against the current folder ("." and ".."
// folded as written), as the error texts show it.
QString fullPath(const QString& path);

} // namespace platform::fileops
