#pragma once
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;

namespace platform {

class FileList;

// The names of a folder's subfolders as the folder list shows them: links to
// folders included, none whose name starts with a dot or whose hidden or
// system attribute is set, sorted by name ignoring case. Empty when the
// folder cannot be read.
QStringList listFolders(const QString& folder);

// A path shortened to fit a width: the folders after the root are replaced
// by "..." one by one from the front, so the root and the last folders stay
// readable ("/.../photos/2024"); a last folder too long by itself is cut
// with an ellipsis at its end.
QString minimizePath(const QString& path, const QFontMetrics& metrics, int width);

// The folder list: the folders from the root down to the current one, then
// the current folder's subfolders sorted by name. Double click or Enter on a
// folder makes it current. Every new folder goes to its label (shortened to
// the list's width) and to its file list; the folder list moves once the
// file list has read the folder, which for a big folder is when its long
// read is done.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString directory() const { return directory_; }
    // Throws platform::Error when the folder cannot be opened; the list then
    // keeps its folder, and so it does when the file list's long read of it
    // fails or is stopped.
    void setDirectory(const QString& folder);

    void setLabel(QLabel* label);
    void setFileList(FileList* list);
    FileList* fileList() const;

signals:
    // The folder it shows: after a move, and again after a move that did not
    // happen in the end (the file list's long read failed or was stopped),
    // so that the drive list shows the drive of the folder that stayed.
    void directoryChanged(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveTo(const QString& folder);
    void fill();
    void updateLabel();
    void openItem(QListWidgetItem* item);

    QString directory_;
    QPointer<QLabel> label_;
    QPointer<FileList> fileList_;
};

} // namespace platform
