#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The DOS file attributes on Linux. On a file, read-only is the owner's write
// permission: setting it takes every write bit away (and keeps which they
// were, so that taking it off gives back exactly those). On a folder it is
// what it is on the desktop the design was drawn for: a mark that does not
// stop files being added to the folder or removed from it, so the folder's
// permissions are left alone. Hidden, system and archive, and a folder's
// read-only, live in the user.DOSATTRIB extended attribute in the layout
// Samba keeps them in, so a folder shared by Samba shows its clients the same
// attributes as this program.
namespace platform::attributes {

inline constexpr quint32 kReadOnly = 0x01;
inline constexpr quint32 kHidden = 0x02;
inline constexpr quint32 kSystem = 0x04;
inline constexpr quint32 kDirectory = 0x10;
inline constexpr quint32 kArchive = 0x20;
// The value of a failed query: every bit set.
inline constexpr quint32 kInvalid = 0xFFFFFFFFu;

inline constexpr char kXattrName[] = "user.DOSATTRIB";

// What the extended attribute holds that matters here. The two times are
// kept as they were found so that a rewrite does not lose them.
struct DosAttrib {
    quint16 version = 4;
    quint32 attrib = 0;
    bool createTimeValid = false;
    quint64 createTime = 0; // NT time: 100 ns since 1601
    bool itimeValid = false;
    quint64 itime = 0;
};

// Reads a user.DOSATTRIB value: versions 1 to 4, and the bare hex text of
// the oldest layout. Anything else (a newer version, a damaged value) gives
// nothing.
std::optional<DosAttrib> decodeDosAttrib(const QByteArray& value);
// The value Samba writes: an empty hex text, then version 4.
QByteArray encodeDosAttrib(const DosAttrib& info);

// The outcome of reading a file's attributes: the word, or kInvalid and the
// errno of the failure.
struct Query {
    quint32 word = kInvalid;
    int error = 0;
    bool ok() const { return word != kInvalid; }
};

// The attributes of the file or folder at path (relative to the current
// folder). Without a user.DOSATTRIB value a regular file reads as archive,
// a name starting with a dot as hidden, nothing as system.
Query get(const QString& path);
// The text of a failed query, for a name as typed and the errno:
//   Cannot read the attributes of "<full path>". <system text>
QString queryError(const QString& path, int error);
// Sets the attributes of path to word: on a file, read-only removes every
// write bit, its absence gives back the bits it removed (the owner's alone
// when they are not known); hidden, system, archive and a folder's read-only
// are written to user.DOSATTRIB. False when any part could not be set
// (missing file, no right, a file system without user extended attributes, a
// value of a version this program does not know, which it leaves alone, a
// link in a sticky folder that the kernel would not follow).
bool set(const QString& path, quint32 word);

// Whether a listing leaves the file out: hidden or system in its extended
// attribute. Cheaper than get(): no stat.
bool hiddenOrSystem(const QByteArray& nativePath);

} // namespace platform::attributes
