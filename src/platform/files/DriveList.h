#pragma once
#include <QByteArray>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QString>

namespace platform {

class FolderList;

// One mounted volume of a real file system.
struct Drive {
    QString root; // its mount point
    QString name; // its label, or the mount point when it has none
};

// One line of the kernel's mount table, its texts as bytes.
struct Mount {
    QByteArray point;  // where it is mounted
    QByteArray type;   // the file system's type ("ext4", "tmpfs")
    QByteArray source; // the device or what stands for one
};
QList<Mount> mountTable();
// The mounted volumes of real file systems, sorted by mount point.
QList<Drive> mountedDrives();
// The mount point of the volume that holds path (links followed).
QString driveOf(const QString& path);

// The drive list: every mounted volume with its name and root. Each drive
// remembers its own current folder; choosing one moves the folder list
// there, and the list follows the folder list onto the volume it is on.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    void setFolderList(FolderList* list);
    FolderList* folderList() const;
    QString drive() const { return currentData().toString(); }
    // The folder the drive was left at, its root when it was never visited.
    QString folderOf(const QString& drive) const { return folders_.value(drive, drive); }

    // Refreshes the volumes before they are shown, so one mounted meanwhile is there.
    void showPopup() override;

private:
    void fill();
    void follow(const QString& folder);
    void choose(int index);

    QPointer<FolderList> folderList_;
    QHash<QString, QString> folders_;
};

} // namespace platform
