#include "platform/files/DriveList.h"

#include "platform/files/FolderList.h"
#include "platform/core/Guard.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

namespace platform {

QList<Drive> mountedDrives()
{
    QList<Drive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            drives.append({volume.rootPath(), volume.displayName()});
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.root < b.root; });
    return drives;
}

QString driveOf(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    fill();
    const int here = findData(driveOf(QDir::currentPath()));
    setCurrentIndex(here);
    connect(this, qOverload<int>(&QComboBox::activated), this, guard([this] { choose(currentIndex()); }));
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
