#include "platform/files/DriveList.h"

#include "platform/files/FileList.h"
#include "platform/files/FolderList.h"
#include "platform/core/Names.h"
#include "platform/core/Guard.h"

#include <QFile>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <sys/statvfs.h>

namespace platform {

namespace {

// The mount point field of /proc/self/mountinfo, with the kernel's octal
// escapes of space, tab, line feed and backslash undone.
QByteArray unescapeMountPoint(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3') {
            out.append(char((field[i + 1] - '0') << 6 | (field[i + 2] - '0') << 3 | (field[i + 3] - '0')));
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    return out;
}

} // namespace

QList<Mount> mountTable()
{
    QList<Mount> mounts;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return mounts;
    // Some hundreds of lines at most, read whole as the kernel makes them:
    // id parent major:minor root point options [tags] - type source super-options
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-", 6);
        if (fields.size() > 4 && dash > 0 && dash + 2 < fields.size())
            mounts.append({unescapeMountPoint(fields[4]), fields[dash + 1], unescapeMountPoint(fields[dash + 2])});
    }
    return mounts;
}

QList<Drive> mountedDrives()
{
    // Qt chooses the volumes of real file systems and knows their labels, but
    // gives each mount point as text, a byte that is not UTF-8 turned into
    // U+FFFD: such a volume comes with an empty or a wrong root. Its mount
    // point is found again among the kernel's own, by its device and type.
    QList<Mount> table;
    QList<Drive> drives;
    QList<QByteArray> added;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!root.isEmpty() && !root.contains(QChar::ReplacementCharacter)) {
            if (volume.isValid() && volume.isReady())
                drives.append({root, volume.name().isEmpty() ? root : volume.name()});
            continue;
        }
        if (table.isEmpty())
            table = mountTable();
        for (const Mount& m : table) {
            // Without a root from Qt, a mount point that is text is another
            // mount of the volume, which Qt lists itself; with one, the point
            // must be the root (its U+FFFD may be the name's own).
            const bool text = QFile::encodeName(QFile::decodeName(m.point)) == m.point;
            const bool other = root.isEmpty() ? text : QFile::decodeName(m.point) != root;
            struct statvfs fs {};
            if (other || m.type != volume.fileSystemType() || m.source != volume.device() || added.contains(m.point)
                || ::statvfs(m.point.constData(), &fs) != 0)
                continue;
            added.append(m.point);
            const QString shown = shownName(m.point);
            drives.append({shown, volume.name().isEmpty() ? shown : volume.name()});
        }
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.root < b.root; });
    return drives;
}

QString driveOf(const QString& path)
{
    // The mount point of the folder the path leads to, links followed: the
    // longest one that holds it.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(nativeName(path).constData(), nullptr), &std::free);
    if (!real)
        return QStringLiteral("/");
    const QByteArray target(real.get());
    QByteArray best = "/";
    for (const Mount& mount : mountTable()) {
        const QByteArray& point = mount.point;
        const bool holds = target == point || (target.startsWith(point) && (point.endsWith('/') || target[point.size()] == '/'));
        if (holds && point.size() > best.size())
            best = point;
    }
    return shownName(best);
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    fill();
    const int here = findData(driveOf(startFolder()));
    setCurrentIndex(here);
    connect(this, qOverload<int>(&QComboBox::activated), this, guard([this] { choose(currentIndex()); }));
}

FolderList* DriveList::folderList() const
{
    return folderList_;
}

void DriveList::setFolderList(FolderList* list)
{
    if (folderList_)
        disconnect(folderList_, nullptr, this, nullptr);
    folderList_ = list;
    if (!folderList_)
        return;
    connect(folderList_, &FolderList::directoryChanged, this, &DriveList::follow);
    follow(folderList_->directory());
}

void DriveList::showPopup()
{
    fill();
    QComboBox::showPopup();
}

void DriveList::fill()
{
    const QSignalBlocker quiet(this);
    const QString chosen = drive();
    clear();
    for (const Drive& d : mountedDrives()) {
        const QString text = d.name == d.root ? d.root : QStringLiteral("%1  [%2]").arg(d.root, d.name);
        addItem(text, d.root);
    }
    // A drive of the folder list that has gone (unmounted) stays listed
    // while the folder list is on it.
    if (!chosen.isEmpty() && findData(chosen) < 0)
        addItem(chosen, chosen);
    setCurrentIndex(findData(chosen));
}

void DriveList::follow(const QString& folder)
{
    const QString root = driveOf(folder);
    folders_[root] = folder;
    const QSignalBlocker quiet(this);
    if (findData(root) < 0)
        addItem(root, root);
    setCurrentIndex(findData(root));
}

void DriveList::choose(int index)
{
    const QString root = itemData(index).toString();
    if (!folderList_ || root.isEmpty())
        return;
    try {
        folderList_->setDirectory(folderOf(root));
    } catch (...) {
        // The folder list stays where it was, and so does the drive shown.
        follow(folderList_->directory());
        throw;
    }
}

} // namespace platform
