#pragma once
#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace platform {

class LongWork;
class WorkSteps;

// Where the lists start: the process's current folder, or the root when it
// has none (the folder was removed).
QString startFolder();

// The mask language of the file list: '*' stands for any run of characters,
// '?' for one; "*.*" and "*" match every name, with or without a dot; several
// masks may be joined by ';'. Letter case does not matter, as in the file
// type filters of every desktop.
bool maskMatches(const QString& mask, const QString& name);

// The names a file list shows for a folder: files only (no folders), none
// whose name starts with a dot or whose hidden or system attribute is set,
// matching the mask, without folder, sorted by name ignoring case. A link
// another user planted in a sticky folder is listed, never followed. Throws
// platform::Error when the folder cannot be read; with `steps`, tells how
// far it has come and stops (WorkCancelled) once no longer wanted.
QStringList listFiles(const QString& folder, const QString& mask, WorkSteps* steps = nullptr);

// The names of a file list, as a model, so that a folder of a hundred
// thousand files is shown without building a widget item for each.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setNames(QStringList names);
    const QStringList& names() const { return names_; }
    // Every name shows the style's file picture, or none. The picture is read
    // when a list first draws it: reading it with every list made the
    // program's start-up slower.
    void setShowIcon(const QWidget* styleSource);

private:
    QStringList names_;
    const QWidget* iconStyle_ = nullptr;
    mutable QIcon icon_;
};

// The file list: the files of one folder that match its mask. It re-reads
// the folder only when its folder or its mask changes, never by itself, so a
// file renamed or deleted meanwhile keeps its line. Reading a folder makes it
// the process's current folder. After every selection change and every
// re-reading it writes the selected bare name, or the mask when nothing is
// selected, into its edit and selects that text.
//
// A folder is read on a worker thread. One read within a moment is in the
// list before the call returns; a bigger one goes on while the window does,
// under a bar along the list's foot that Esc stops, and the list shows the
// folder it had until the new one is whole.
class FileList : public QListView {
    Q_OBJECT
    Q_PROPERTY(QString mask READ mask WRITE setMask)
    Q_PROPERTY(bool showIcons READ showIcons WRITE setShowIcons)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit FileList(QWidget* parent = nullptr);

    QString directory() const { return directory_; }
    // Throws platform::Error when the folder cannot be read within the
    // moment; the list then keeps its folder, and so it does when a longer
    // read fails (its error shown in the error box) or is stopped. `then`
    // runs once the folder is in the list.
    void setDirectory(const QString& folder, std::function<void()> then = {});
    QString mask() const { return mask_; }
    // As setDirectory; a folder still being read is read with the new mask,
    // its `then` kept.
    void setMask(const QString& mask);
    // A read goes on past its moment.
    bool reading() const;
    // The work of a long read.
    LongWork* readingWork();

    bool showIcons() const { return showIcons_; }
    void setShowIcons(bool on);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int pixels);

    void setEdit(QLineEdit* edit);
    // The selected name without folder, empty when nothing is selected.
    QString fileName() const;
    const QStringList& names() const { return model_->names(); }

signals:
    // The selection changed or the folder was read again.
    void changed();
    // A read that went on past its moment ended with the list as it was:
    // it failed (its error shown) or was stopped.
    void readAbandoned();

private:
    void read(const QString& folder, const QString& mask, std::function<void()> then);
    void take(const QString& folder, const QString& mask, QStringList names);
    void updateEdit();

    FileListModel* model_;
    QString directory_;
    QString mask_ = QStringLiteral("*.*");
    LongWork* reading_ = nullptr;
    // What the read under way reads, and what runs once it is in.
    QString wantedFolder_;
    QString wantedMask_;
    std::function<void()> then_;
    bool showIcons_ = false;
    int itemHeight_ = 13;
    QPointer<QLineEdit> edit_;
};

} // namespace platform
