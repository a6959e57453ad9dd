#include "platform/files/FileList.h"
#include "platform/core/FileTexts.h"

#include "platform/core/Error.h"
#include "platform/core/ItemHeightDelegate.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileOps.h"
#include "platform/core/Names.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QSemaphore>
#include <QThread>
#include <QScopeGuard>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <iterator>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// One mask of a ';' list, case folded once.
class Mask {
public:
    explicit Mask(const QString& mask) : pattern_(mask.toCaseFolded())
    {
        all_ = pattern_ == QLatin1String("*.*") || pattern_ == QLatin1String("*");
    }
    bool matches(const QString& foldedName) const
    {
        return all_ || wildcardMatch(pattern_, foldedName);
    }

private:
    // '*' any run, '?' one character; backtracks only to the last star.
    static bool wildcardMatch(const QString& p, const QString& s)
    {
        qsizetype pi = 0, si = 0, star = -1, mark = 0;
        while (si < s.size()) {
            if (pi < p.size() && (p[pi] == QLatin1Char('?') || p[pi] == s[si])) {
                ++pi;
                ++si;
            } else if (pi < p.size() && p[pi] == QLatin1Char('*')) {
                star = pi++;
                mark = si;
            } else if (star >= 0) {
                pi = star + 1;
                si = ++mark;
            } else {
                return false;
            }
        }
        while (pi < p.size() && p[pi] == QLatin1Char('*'))
            ++pi;
        return pi == p.size();
    }

    QString pattern_;
    bool all_ = false;
};

class MaskList {
public:
    explicit MaskList(const QString& masks)
    {
        for (const QString& m : masks.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            masks_.emplace_back(m.trimmed());
    }
    bool matches(const QString& name) const { return matchesFolded(name.toCaseFolded()); }
    bool matchesFolded(const QString& folded) const
    {
        return std::any_of(masks_.begin(), masks_.end(), [&](const Mask& m) { return m.matches(folded); });
    }

private:
    std::vector<Mask> masks_;
};

QString folderError(const QString& folder, int error)
{
    return FileTexts::tr("Cannot read folder \"%1\". %2").arg(folder, fileops::systemText(error));
}

} // namespace

QString startFolder()
{
    const QString current = currentFolder();
    return current.isEmpty() ? QDir::rootPath() : current;
}

bool maskMatches(const QString& mask, const QString& name)
{
    return MaskList(mask).matches(name);
}

QStringList listFiles(const QString& folder, const QString& mask)
{
    const QByteArray nativeFolder = nativeName(folder);
    DIR* dir = ::opendir(nativeFolder.constData());
    if (!dir)
        throw Error(folderError(folder, errno));

    struct Entry {
        QByteArray name;
        bool needsStat; // a link or a file of unknown kind: a link to a folder is a folder
    };
    std::vector<Entry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_type == DT_DIR)
            continue; // hidden by its name (and "." and ".."), or a folder
        entries.push_back({QByteArray(entry->d_name), entry->d_type != DT_REG});
    }

    // Each file costs a look at its extended attribute, a system call, so a
    // big folder is shared among threads; each sorts its own share. The
    // attribute is read by the file's whole path: the process's current
    // folder is never moved for it, as other threads (a text or sound being
    // opened by a relative name) go by it meanwhile.
    using Sorted = std::vector<std::pair<QString, QString>>; // case-folded key, name
    const MaskList masks(mask);
    const QByteArray prefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
    const auto closed = qScopeGuard([dir] { ::closedir(dir); });
    auto work = [&](size_t from, size_t to, Sorted& out) {
        QByteArray path = prefix;
        for (size_t i = from; i < to; ++i) {
            QString name = shownName(entries[i].name);
            QString folded = name.toCaseFolded();
            if (!masks.matchesFolded(folded))
                continue;
            struct stat st;
            if (entries[i].needsStat && ::fstatat(::dirfd(dir), entries[i].name.constData(), &st, 0) == 0
                && S_ISDIR(st.st_mode))
                continue;
            path.truncate(prefix.size());
            path.append(entries[i].name);
            if (attributes::hiddenOrSystem(path))
                continue;
            out.emplace_back(std::move(folded), std::move(name));
        }
        std::sort(out.begin(), out.end());
    };
    constexpr size_t kPerThread = 4096;
    const size_t shares = std::clamp<size_t>(
        std::min<size_t>(entries.size() / kPerThread, size_t(QThread::idealThreadCount())), 1, 8);
    std::vector<Sorted> sorted(shares);
    const size_t step = (entries.size() + shares - 1) / shares;
    // The first share here, the others on the pool's threads, all started at
    // once (QtConcurrent's map starts its threads one after another, which
    // made a folder of 100,000 files 15 % slower); an exception in any of
    // them comes back here once all are done.
    std::vector<std::exception_ptr> failures(shares);
    auto share = [&](size_t i) {
        try {
            work(std::min(entries.size(), i * step), std::min(entries.size(), (i + 1) * step), sorted[i]);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    QSemaphore done;
    for (size_t i = 1; i < shares; ++i)
        QThreadPool::globalInstance()->start([&, i] {
            share(i);
            done.release();
        });
    share(0);
    done.acquire(int(shares) - 1);
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);

    // Sorted by name ignoring case: the shares merged.
    while (sorted.size() > 1) {
        Sorted merged;
        merged.reserve(sorted[0].size() + sorted[1].size());
        std::merge(std::make_move_iterator(sorted[0].begin()), std::make_move_iterator(sorted[0].end()),
                   std::make_move_iterator(sorted[1].begin()), std::make_move_iterator(sorted[1].end()),
                   std::back_inserter(merged));
        sorted.erase(sorted.begin(), sorted.begin() + 2);
        sorted.push_back(std::move(merged));
    }
    QStringList names;
    names.reserve(qsizetype(sorted[0].size()));
    for (auto& s : sorted[0])
        names.append(std::move(s.second));
    return names;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= names_.size())
        return {};
    if (role == Qt::DisplayRole)
        return names_.at(index.row());
    if (role == Qt::DecorationRole && iconStyle_) {
        if (icon_.isNull())
            icon_ = iconStyle_->style()->standardIcon(QStyle::SP_FileIcon);
        return icon_;
    }
    return {};
}

void FileListModel::setNames(QStringList names)
{
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

void FileListModel::setShowIcon(const QWidget* styleSource)
{
    iconStyle_ = styleSource;
    icon_ = QIcon();
    if (!names_.isEmpty())
        emit dataChanged(index(0), index(int(names_.size()) - 1), {Qt::DecorationRole});
}

FileList::FileList(QWidget* parent) : QListView(parent), model_(new FileListModel(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true); // one line measured, not a hundred thousand
    setItemDelegate(new ItemHeightDelegate([this] { return itemHeight_; }, this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateEdit();
        emit changed();
    });
    // It starts at the current folder. One that cannot be read (removed
    // under the running program) starts the list empty rather than stopping
    // the window from being made.
    directory_ = startFolder();
    try {
        read(directory_, mask_);
    } catch (const Error&) {
    }
}

void FileList::setDirectory(const QString& folder)
{
    const QString absolute = absoluteFolder(folder);
    if (absolute != directory_)
        read(absolute, mask_);
}

void FileList::setMask(const QString& mask)
{
    if (mask != mask_)
        read(directory_, mask);
}

void FileList::setShowIcons(bool on)
{
    showIcons_ = on;
    setIconSize(QSize(itemHeight_, itemHeight_));
    model_->setShowIcon(on ? this : nullptr);
}

void FileList::setItemHeight(int pixels)
{
    itemHeight_ = pixels;
    if (showIcons_)
        setIconSize(QSize(pixels, pixels));
    scheduleDelayedItemsLayout();
}

void FileList::setEdit(QLineEdit* edit)
{
    edit_ = edit;
    updateEdit();
}

QString FileList::fileName() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}

void FileList::read(const QString& folder, const QString& mask)
{
    QStringList names = listFiles(folder, mask); // throws before anything changes
    directory_ = folder;
    mask_ = mask;
    setCurrentFolder(folder);
    model_->setNames(std::move(names));
    updateEdit();
    emit changed();
}

void FileList::updateEdit()
{
    if (!edit_)
        return;
    const QString name = fileName();
    edit_->setText(name.isEmpty() ? mask_ : name);
    edit_->selectAll();
}

} // namespace platform
