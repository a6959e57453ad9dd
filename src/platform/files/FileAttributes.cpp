#include "platform/files/FileAttributes.h"
#include "platform/core/FileTexts.h"

#include "platform/files/FileOps.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform::attributes {

namespace {

// Which fields of a version 3 or 4 value hold something.
constexpr quint32 kValidAttrib = 0x01;
constexpr quint32 kValidCreateTime = 0x10;
constexpr quint32 kValidItime = 0x40;

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// Where the write bits that read-only took away are kept, in octal, so that
// taking read-only off gives back exactly those.
constexpr char kWriteBitsName[] = "user.tutor.write-bits";

// The attributes kept in the extended attribute (read-only is also kept
// there for Samba's clients, but read back from the permissions).
constexpr quint32 kStored = kReadOnly | kHidden | kSystem | kArchive;

// A little-endian reader over the value, with the value's own alignment
// rules: every field is aligned to its size (to 4 at most) from the start.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}

    bool align(int n)
    {
        const int padded = (pos_ + n - 1) / n * n;
        if (padded > data_.size())
            return false;
        pos_ = padded;
        return true;
    }
    bool u16(quint16& v)
    {
        if (!align(2) || pos_ + 2 > data_.size())
            return false;
        v = quint16(byte(0) | byte(1) << 8);
        pos_ += 2;
        return true;
    }
    bool u32(quint32& v)
    {
        if (!align(4) || pos_ + 4 > data_.size())
            return false;
        v = quint32(byte(0)) | quint32(byte(1)) << 8 | quint32(byte(2)) << 16 | quint32(byte(3)) << 24;
        pos_ += 4;
        return true;
    }
    // The 64-bit fields of this value are aligned to 4, not 8.
    bool u64(quint64& v)
    {
        quint32 lo = 0, hi = 0;
        if (!u32(lo) || !u32(hi))
            return false;
        v = quint64(hi) << 32 | lo;
        return true;
    }
    bool skip32(int count)
    {
        quint32 ignored = 0;
        for (int i = 0; i < count; ++i)
            if (!u32(ignored))
                return false;
        return true;
    }
    // An ASCII text ended by a zero byte.
    bool text(QByteArray& v)
    {
        const int end = data_.indexOf('\0', pos_);
        if (end < 0)
            return false;
        v = data_.mid(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    quint32 byte(int i) const { return quint8(data_[pos_ + i]); }

    const QByteArray& data_;
    int pos_ = 0;
};

class Writer {
public:
    void align(int n)
    {
        while (data_.size() % n)
            data_.append('\0');
    }
    void u16(quint16 v)
    {
        align(2);
        data_.append(char(v & 0xFF)).append(char(v >> 8));
    }
    void u32(quint32 v)
    {
        align(4);
        for (int i = 0; i < 4; ++i)
            data_.append(char((v >> (8 * i)) & 0xFF));
    }
    void u64(quint64 v)
    {
        u32(quint32(v & 0xFFFFFFFFu));
        u32(quint32(v >> 32));
    }
    void text(const QByteArray& v) { data_.append(v).append('\0'); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// The oldest layout is nothing but the attributes as hex text ("0x20").
std::optional<DosAttrib> fromHexText(const QByteArray& text)
{
    if (!text.startsWith("0x") && !text.startsWith("0X"))
        return std::nullopt;
    bool ok = false;
    const quint32 attrib = text.mid(2).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    DosAttrib info;
    info.version = 0xFFFF;
    info.attrib = attrib;
    return info;
}

std::optional<QByteArray> readXattr(const QByteArray& path)
{
    QByteArray buffer(128, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::getxattr(path.constData(), kXattrName, buffer.data(), size_t(buffer.size()));
        if (n >= 0) {
            buffer.resize(int(n));
            return buffer;
        }
        if (errno != ERANGE)
            return std::nullopt;
        const ssize_t needed = ::getxattr(path.constData(), kXattrName, nullptr, 0);
        if (needed < 0)
            return std::nullopt;
        buffer.resize(int(needed) + 1);
    }
}

std::optional<mode_t> rememberedWriteBits(const QByteArray& path)
{
    char value[16] = {};
    const ssize_t n = ::getxattr(path.constData(), kWriteBitsName, value, sizeof value - 1);
    bool ok = false;
    const uint bits = n > 0 ? QByteArray(value, int(n)).toUInt(&ok, 8) : 0;
    if (!ok || bits == 0 || (bits & ~uint(kWriteBits)))
        return std::nullopt;
    return mode_t(bits);
}

std::optional<DosAttrib> readDosAttrib(const QByteArray& path)
{
    if (const std::optional<QByteArray> value = readXattr(path))
        return decodeDosAttrib(*value);
    return std::nullopt;
}

bool startsWithDot(const QString& path)
{
    const QString name = QFileInfo(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).fileName();
    return name.startsWith(QLatin1Char('.'));
}

} // namespace

std::optional<DosAttrib> decodeDosAttrib(const QByteArray& value)
{
    Reader in(value);
    QByteArray hex;
    if (!in.text(hex))
        return std::nullopt;
    if (in.atEnd())
        return fromHexText(hex);

    quint16 version = 0, level = 0;
    if (!in.u16(version) || !in.u16(level) || level != version)
        return std::nullopt;

    DosAttrib info;
    info.version = version;
    quint32 flags = 0;
    switch (version) {
    case 1: // attrib, ea_size, size, alloc_size, create_time, change_time
        if (!in.u32(info.attrib) || !in.skip32(5) || !in.u64(info.createTime))
            return std::nullopt;
        info.createTimeValid = info.createTime != 0;
        return info;
    case 2: // flags, attrib, ea_size, size, alloc_size, create_time, ...
        if (!in.skip32(1) || !in.u32(info.attrib) || !in.skip32(5) || !in.u64(info.createTime))
            return std::nullopt;
        info.createTimeValid = info.createTime != 0;
        return info;
    case 3: // valid_flags, attrib, ea_size, size, alloc_size, create_time, change_time
        if (!in.u32(flags) || !in.u32(info.attrib) || !in.skip32(5) || !in.u64(info.createTime))
            return std::nullopt;
        break;
    case 4: // valid_flags, attrib, itime, create_time
        if (!in.u32(flags) || !in.u32(info.attrib) || !in.u64(info.itime) || !in.u64(info.createTime))
            return std::nullopt;
        info.itimeValid = flags & kValidItime;
        break;
    default:
        return std::nullopt;
    }
    if (!(flags & kValidAttrib))
        info.attrib = 0;
    info.createTimeValid = flags & kValidCreateTime;
    return info;
}

QByteArray encodeDosAttrib(const DosAttrib& info)
{
    Writer out;
    out.text(QByteArray()); // the hex text is left empty from version 4 on
    out.u16(4);
    out.u16(4); // the version again, as the selector of the layout that follows
    quint32 flags = kValidAttrib;
    if (info.createTimeValid)
        flags |= kValidCreateTime;
    if (info.itimeValid)
        flags |= kValidItime;
    out.u32(flags);
    out.u32(info.attrib);
    out.u64(info.itimeValid ? info.itime : 0);
    out.u64(info.createTimeValid ? info.createTime : 0);
    return out.data();
}

Query get(const QString& path)
{
    // Read through the file found, by the same rule as every file operation.
    Reached found;
    try {
        found = reach(nativeName(path), LastLink::Follow);
    } catch (const Refusal& refusal) {
        return {kInvalid, refusal.error() ? refusal.error() : EACCES};
    }
    if (!found.entry)
        return {kInvalid, ENOENT};
    const struct stat& st = found.st;
    const QByteArray file = descriptorPath(found.entry.get());

    const bool folder = S_ISDIR(st.st_mode);
    quint32 word = 0;
    if (folder)
        word |= kDirectory;
    if (!folder && !(st.st_mode & S_IWUSR))
        word |= kReadOnly;
    if (const std::optional<DosAttrib> info = readDosAttrib(file)) {
        word |= info->attrib & (kHidden | kSystem | kArchive | (folder ? kReadOnly : 0));
    } else {
        if (S_ISREG(st.st_mode))
            word |= kArchive;
        if (startsWithDot(path))
            word |= kHidden;
    }
    return {word, 0};
}

QString queryError(const QString& path, int error)
{
    return FileTexts::tr("Cannot read the attributes of \"%1\". %2")
        .arg(fileops::fullPath(path), fileops::systemText(error));
}

bool set(const QString& path, quint32 word)
{
    // The file is found once, through a link only where the kernel's rule
    // for planted links lets it be followed, and every step after acts on
    // that file through its descriptor: a name that another user turns into
    // a link meanwhile leads nowhere else.
    Reached found;
    try {
        found = reach(nativeName(path), LastLink::Follow);
    } catch (const Refusal&) {
        return false;
    }
    if (!found.entry)
        return false;
    const struct stat& st = found.st;
    // Only a file or a folder holds these attributes: a device, a pipe or a
    // socket keeps its mode, which read-only could not give back.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return false;
    const QByteArray file = descriptorPath(found.entry.get());

    bool ok = true;
    const bool folder = S_ISDIR(st.st_mode);
    const bool readOnly = word & kReadOnly;
    mode_t mode = st.st_mode & 07777;
    // The extended attributes are written while the file is still writable:
    // a user attribute needs write permission. A file given write back gets
    // the write bits that read-only took away, or its owner's alone.
    if (!folder && !readOnly && !(mode & kWriteBits)) {
        mode |= rememberedWriteBits(file).value_or(S_IWUSR);
        ok = ::chmod(file.constData(), mode) == 0;
    }
    // One that stays without write (a read-only file, a folder without
    // write permission) is lent its owner's write while its attributes are
    // written, as the owner may.
    const bool staysAsItIs = folder || !(mode & kWriteBits);
    const bool lent = staysAsItIs && !(mode & S_IWUSR) && st.st_uid == ::geteuid() && ::geteuid() != 0
                      && ::chmod(file.constData(), mode | S_IWUSR) == 0;
    const auto giveBack = qScopeGuard([&] {
        if (lent)
            ::chmod(file.constData(), mode);
    });

    DosAttrib info;
    bool known = true;
    if (const std::optional<QByteArray> old = readXattr(file)) {
        if (const std::optional<DosAttrib> decoded = decodeDosAttrib(*old))
            info = *decoded; // keeps the times
        else
            known = false; // a layout we do not know is left as it is
    }
    if (known) {
        info.version = 4;
        info.attrib = (word & kStored) | (S_ISDIR(st.st_mode) ? kDirectory : 0);
        const QByteArray value = encodeDosAttrib(info);
        ok = ::setxattr(file.constData(), kXattrName, value.constData(), size_t(value.size()), 0) == 0 && ok;
    } else {
        ok = false;
    }

    if (folder)
        return ok; // read-only is the mark alone: files may still be added to it
    if (readOnly && (mode & kWriteBits)) {
        const QByteArray bits = QByteArray::number(mode & kWriteBits, 8);
        ok = ::setxattr(file.constData(), kWriteBitsName, bits.constData(), size_t(bits.size()), 0) == 0 && ok;
        ok = ::chmod(file.constData(), mode & ~kWriteBits) == 0 && ok;
    } else if (!readOnly && ::removexattr(file.constData(), kWriteBitsName) != 0 && errno != ENODATA) {
        ok = false;
    }
    return ok;
}

bool hiddenOrSystem(const QByteArray& nativePath)
{
    const std::optional<DosAttrib> info = readDosAttrib(nativePath);
    return info && (info->attrib & (kHidden | kSystem));
}

} // namespace platform::attributes
