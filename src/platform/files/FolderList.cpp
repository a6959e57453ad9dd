/*
 * Shows the folders from the root down to the current one, followed by that folder's subfolders,
 * as a flat list indented by depth. A double click or Enter passes the row's stored path to
 * setDirectory(), which first checks that the folder opens, then moves at once or leaves the move
 * to a callback given to the file list. moveTo() rebuilds the rows and label before it signals, so
 * listeners find the new state complete. The rows carry their path, depth and open state as item
 * data, which the delegate turns into indent and picture.
 */
#include "platform/files/FolderList.h"
#include "platform/core/FileTexts.h"

#include "platform/core/Colour.h"

#include "platform/core/Error.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileList.h"
#include "platform/files/FileOps.h"
#include "platform/core/Names.h"
#include "platform/core/Guard.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Holds the row's full path, since its visible text below the root is just the last name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kOpenRole = Qt::UserRole + 2;
// Pixels for each level: a row at depth 3 starts 24 pixels in.
constexpr int kIndent = 8;
constexpr int kItemHeight = 16;

// Indents each folder by its depth, as a tree would, and draws it as an open
// folder (the path down to the current one) or a closed one (its subfolders).
// The style's folder pictures are read when a list is first drawn: reading
// them with every list made the program's start-up slower.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        const bool isOpen = index.data(kOpenRole).toBool();
        // A reference, so the assignment below fills the cached member and later rows skip the
        // style lookup.
        QIcon& icon = isOpen ? open_ : closed_;
        if (icon.isNull()) {
            // Selected, as the current folder is, in the list's scheme.
            const QIcon standard = style->standardIcon(isOpen ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
            icon = option->widget ? iconInScheme(standard, option->widget, standard.actualSize(option->decorationSize))
                                  : standard;
        }
        option->icon = icon;
        // The items carry no icon of their own, so the flag must be set here for the style to make
        // room for the picture and draw it.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = icon.actualSize(option->decorationSize);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        // Just the left edge moves: at depth 2 the row loses 16 pixels of width and its right edge
        // stays in place.
        indented.rect.adjust(index.data(kDepthRole).toInt() * kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += index.data(kDepthRole).toInt() * kIndent;
        size.setHeight(kItemHeight);
        return size;
    }

private:
    mutable QIcon open_;
    mutable QIcon closed_;
};

void checkOpens(const QString& folder)
{
    DIR* dir = ::opendir(nativeName(folder).constData());
    if (!dir) {
        // Saved at once, because building the message may itself change errno.
        const int error = errno;
        throw Error(FileTexts::tr("Cannot open folder \"%1\". %2")
                        .arg(folder, fileops::systemText(error)));
    }
    ::closedir(dir);
}

} // namespace

QStringList listFolders(const QString& folder)
{
    const QByteArray native = nativeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return {};
    // The root already ends in a slash; "/home" becomes "/home/". Each entry's name is then
    // appended after this prefix in the same buffer.
    QByteArray path = native.endsWith('/') ? native : native + '/';
    const qsizetype prefix = path.size();
    std::vector<std::pair<QString, QString>> found; // case-folded key, name
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue; // hidden by its name, and "." and ".."
        path.truncate(prefix);
        path.append(entry->d_name);
        struct stat st;
        // The entry type spares a stat() for plain folders. Links and unknown types need it: it
        // follows the link, so a link to a folder counts and a dangling one drops out.
        const bool folderEntry = entry->d_type == DT_DIR
                                 || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
                                     && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode));
        if (!folderEntry || attributes::hiddenOrSystem(path))
            continue;
        QString name = shownName(QByteArray(entry->d_name));
        QString key = name.toCaseFolded();
        found.emplace_back(std::move(key), std::move(name));
    }
    ::closedir(dir);
    // Pairs compare by key, then by name: "Docs" and "docs" share the key "docs", and "Docs" comes
    // first whatever order readdir() gave.
    std::sort(found.begin(), found.end());
    QStringList names;
    names.reserve(qsizetype(found.size()));
    for (auto& f : found)
        names.append(std::move(f.second));
    return names;
}

QString minimizePath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QString ellipsis = QStringLiteral("...");
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "/srv/media/photos/2024" is tried as "/.../media/photos/2024", "/.../photos/2024" and
    // "/.../2024"; the first that fits is returned.
    while (parts.size() > 1) {
        parts.removeFirst();
        const QString shorter = QLatin1Char('/') + ellipsis + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (metrics.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    // Not even the last folder fits behind the dots, so its name alone is cut. The root has no
    // parts, and the path itself stands in.
    return metrics.elidedText(parts.value(0, path), Qt::ElideRight, width);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(kItemHeight - 2, kItemHeight - 2));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemDoubleClicked, this, guard([this] { openItem(currentItem()); }));
    // It starts at the process's current folder.
    directory_ = startFolder();
    fill();
}

void FolderList::setDirectory(const QString& folder)
{
    const QString absolute = absoluteFolder(folder);
    checkOpens(absolute); // throws before anything changes
    // The callback may run after this list is destroyed, hence the QPointer. Until it runs,
    // directory_ and the rows stay at the old folder.
    if (fileList_)
        fileList_->setDirectory(absolute, [list = QPointer<FolderList>(this), absolute] {
            if (list)
                list->moveTo(absolute);
        });
    else
        moveTo(absolute);
}

void FolderList::moveTo(const QString& folder)
{
    // Compared before the assignment. Moving to the same folder still refills the rows, picking up
    // new subfolders, but sends no signal.
    const bool changed = folder != directory_;
    directory_ = folder;
    fill();
    updateLabel();
    if (changed)
        emit directoryChanged(directory_);
}

void FolderList::setLabel(QLabel* label)
{
    label_ = label;
    updateLabel();
}

FileList* FolderList::fileList() const
{
    return fileList_;
}

void FolderList::setFileList(FileList* list)
{
    // Without this, a replaced file list would still trigger the signal, and setting the same one
    // twice would send it twice.
    if (fileList_)
        disconnect(fileList_, &FileList::readAbandoned, this, nullptr);
    fileList_ = list;
    if (!fileList_)
        return;
    connect(fileList_, &FileList::readAbandoned, this, [this] { emit directoryChanged(directory_); });
    // No callback is needed: this list already shows the folder.
    fileList_->setDirectory(directory_);
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A key press is no connection of the guard's: a folder that cannot
        // be opened is shown here, before the error could cross Qt's dispatch.
        runGuarded([this] { openItem(currentItem()); });
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::openItem(QListWidgetItem* item)
{
    // toString() yields a separate string, which matters because a move runs fill(), and its
    // clear() deletes the item.
    if (item)
        setDirectory(item->data(kPathRole).toString());
}

void FolderList::fill()
{
    clear();
    constexpr bool open = true;
    constexpr bool closed = false;

    // The folders from the root down to the current one.
    QStringList parts = directory_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto add = [this](const QString& text, const QString& itemPath, int depth, bool isOpen) {
        auto* item = new QListWidgetItem(text, this);
        item->setData(kPathRole, itemPath);
        item->setData(kDepthRole, depth);
        item->setData(kOpenRole, isOpen);
        return item;
    };
    QListWidgetItem* current = add(path, path, 0, open);
    for (int i = 0; i < parts.size(); ++i) {
        path = QDir(path).filePath(parts[i]);
        current = add(parts[i], path, i + 1, open);
    }
    // Then its subfolders, without the hidden ones, as the file list does.
    const QDir dir(directory_);
    // For "/home/docs", the root has depth 0, "home" 1, "docs" 2 and the subfolders 3.
    for (const QString& name : listFolders(directory_))
        add(name, dir.filePath(name), int(parts.size()) + 1, closed);
    setCurrentItem(current);
}

void FolderList::updateLabel()
{
    if (!label_)
        return;
    // The text is measured in the label's font but against this list's width.
    label_->setText(minimizePath(QDir::toNativeSeparators(directory_), label_->fontMetrics(), width()));
    label_->adjustSize();
}

} // namespace platform
