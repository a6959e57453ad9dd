/*
 * Looks up each message when it is called and keeps nothing, so a translator installed later takes
 * effect at the next call. The functions in texts return whole sentences, some with %1 and %2
 * still open for the caller to fill, while systemText() returns finished text. The English literal
 * is also the lookup key within the FileTexts context, so rewording one here leaves its existing
 * translation unmatched until the translations are updated.
 */
#include "platform/core/FileTexts.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace platform {

namespace texts {

QString sameFile()
{
    return FileTexts::tr("The source and the destination are the same file");
}

QString danglingLink()
{
    return FileTexts::tr("The name is a symbolic link to a file that does not exist");
}

// Both places are best filled by one call, arg(folder, reason): with chained calls, a folder named
// "a%2" would have its own "%2" replaced by the reason as well.
QString folderRefused()
{
    return FileTexts::tr("No new file can be made in the folder \"%1\": %2");
}

QString otherNames()
{
    return FileTexts::tr("This file has other names (hard links), which replacing it would part from it, so it was not "
              "replaced");
}

QString ownerNotKept()
{
    return FileTexts::tr("The file belongs to another user or group, and its new copy could not stay theirs, so it was not "
              "replaced");
}

QString attributeNotKept()
{
    return FileTexts::tr("The extended attribute \"%1\" cannot be carried over to the new copy of the file, so it was not "
              "replaced");
}

QString notRegular()
{
    return FileTexts::tr("Not an ordinary file (a pipe, a device or a socket), so it is neither read nor written");
}

QString locked()
{
    return FileTexts::tr("The file is locked: another program is writing to it now");
}

QString tooLarge()
{
    return FileTexts::tr("The file is %1 bytes long, and the viewer shows at most %2 bytes");
}

// Both values are paths, which may themselves contain "%2", so they too belong in a single arg()
// call.
QString changedWhileMoved()
{
    return FileTexts::tr("\"%1\" was copied to \"%2\", but it was not removed: it changed, or another file took its "
                         "name, while it was being copied. Both are kept");
}

} // namespace texts

// Takes the error number as a value and does not read errno, so the caller must save errno before
// another call can change it.
QString systemText(int error)
{
    switch (error) {
    case ENOENT:
        return FileTexts::tr("No such file or directory");
    case EACCES:
        return FileTexts::tr("Permission denied");
    case EPERM:
        return FileTexts::tr("Operation not permitted");
    case EEXIST:
        return FileTexts::tr("File exists");
    case ENOSPC:
        return FileTexts::tr("No space left on device");
    case EDQUOT:
        return FileTexts::tr("Disk quota exceeded");
    case EISDIR:
        return FileTexts::tr("Is a directory");
    case ENOTDIR:
        return FileTexts::tr("Not a directory");
    case EROFS:
        return FileTexts::tr("Read-only file system");
    case ENAMETOOLONG:
        return FileTexts::tr("File name too long");
    case EMLINK:
        return FileTexts::tr("Too many links");
    case ELOOP:
        return FileTexts::tr("Too many levels of symbolic links");
    case EBUSY:
        return FileTexts::tr("Device or resource busy");
    case ETXTBSY:
        return FileTexts::tr("Text file busy");
    case EXDEV:
        return FileTexts::tr("Invalid cross-device link");
    case ENOTEMPTY:
        return FileTexts::tr("Directory not empty");
    default:
        // The second argument is a note for translators and is never displayed. Without a
        // translation the result is the system's wording alone: EIO, which has no case above,
        // gives "Input/output error" with glibc.
        return FileTexts::tr("%1", "an error the system names in its own words, which are quoted")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace platform
