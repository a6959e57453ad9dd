#include "platform/files/FileList.h"
#include "platform/core/FileTexts.h"

#include "platform/core/Error.h"
#include "platform/core/ItemHeightDelegate.h"
#include "platform/core/LongWork.h"
#include "platform/core/ReplaceFile.h"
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
#include <atomic>
#include <exception>
#include <iterator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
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
        // "*.*" has to be caught here: taken as a wildcard it would demand a dot and leave out a
        // name such as "Makefile".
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
        // star is the pattern index of the last '*', mark the name index up to which that star has
        // swallowed. With "*.txt" and "a.b.txt" the first dot fits, then 'b' fails against 't', so
        // the star is widened to "a." and then to "a.b", after which ".txt" fits the rest.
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
        // The name is used up, so what is left of the pattern may only be stars, which match
        // nothing: "a*" accepts "a".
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
        // Trimming allows "*.c; *.h". An empty text gives no masks at all, and then no name
        // matches.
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

// A big folder's names are shared among threads from this many on each, and
// among this many threads at most.
constexpr size_t kPerThread = 4096;
constexpr size_t kMostShares = 8;
// How often a big folder's reading tells how far it has come.
constexpr int kProgressMilliseconds = 20;
// The height of the bar along the list's foot.
constexpr int kBarHeight = 11;

// The threads that read the attributes of a big folder's files, and do
// nothing else. Each has a current folder of its own, the folder being
// listed, and reads each file's attribute by its bare name: the kernel then
// walks one part of a path for each file rather than the folder's whole
// path (some 40 % of the time of 100,000 files). The process's current
// folder, which the window's thread and other work go by, never moves.
// It is first wanted on any thread, so it belongs to none, as Qt's own pool.
QThreadPool* attributeReaders()
{
    static QThreadPool pool;
    static const bool sized = (pool.setMaxThreadCount(int(kMostShares)), true);
    Q_UNUSED(sized);
    return &pool;
}

// Enters a folder on this thread alone; false where the system gives no
// thread a current folder of its own (a sandbox that refuses it).
bool enterOnThisThread(int folder)
{
    static thread_local const bool own = ::unshare(CLONE_FS) == 0;
    return own && ::fchdir(folder) == 0;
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

QStringList listFiles(const QString& folder, const QString& mask, WorkSteps* steps)
{
    const QByteArray nativeFolder = nativeName(folder);
    DIR* dir = ::opendir(nativeFolder.constData());
    if (!dir)
        throw Error(folderError(folder, errno));
    const auto closed = qScopeGuard([dir] { ::closedir(dir); });
    const int folderFd = ::dirfd(dir);
    struct stat folderSt {};
    if (::fstat(folderFd, &folderSt) != 0)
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
        if (steps && entries.size() % kPerThread == 0)
            steps->checkCancelled();
    }
    if (steps)
        steps->progressed(0, qint64(entries.size()));

    // Each file costs a look at its extended attribute, a system call, so a
    // big folder is shared among threads; each sorts its own share.
    using Sorted = std::vector<std::pair<QString, QString>>; // case-folded key, name
    const MaskList masks(mask);
    const QByteArray prefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
    std::atomic<qint64> looked{0};
    auto work = [&](size_t from, size_t to, Sorted& out, bool ownFolder) {
        // Within the folder a file's attribute is read by its bare name; from
        // elsewhere, by its whole path.
        const bool inside = ownFolder && enterOnThisThread(folderFd);
        QByteArray path = prefix;
        for (size_t i = from; i < to; ++i) {
            if ((i - from) % 256 == 255) {
                looked += 256;
                if (steps && steps->cancelled())
                    return;
            }
            QString name = shownName(entries[i].name);
            QString folded = name.toCaseFolded();
            if (!masks.matchesFolded(folded))
                continue;
            const char* const bare = entries[i].name.constData();
            struct stat st;
            if (entries[i].needsStat && ::fstatat(folderFd, bare, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISDIR(st.st_mode))
                    continue;
                // A link another user planted in a sticky folder is listed as
                // the name it is, never followed to what it leads to, as the
                // files room follows none.
                if (S_ISLNK(st.st_mode) && protectedLink(folderSt, st)) {
                    out.emplace_back(std::move(folded), std::move(name));
                    continue;
                }
                if (S_ISLNK(st.st_mode) && ::fstatat(folderFd, bare, &st, 0) == 0 && S_ISDIR(st.st_mode))
                    continue;
            }
            if (!inside) {
                path.truncate(prefix.size());
                path.append(entries[i].name);
            }
            if (attributes::hiddenOrSystem(inside ? entries[i].name : path))
                continue;
            out.emplace_back(std::move(folded), std::move(name));
        }
        std::sort(out.begin(), out.end());
    };
    const size_t shares = std::clamp<size_t>(
        std::min<size_t>(entries.size() / kPerThread, size_t(QThread::idealThreadCount())), 1, kMostShares);
    std::vector<Sorted> sorted(shares);
    if (shares == 1) {
        work(0, entries.size(), sorted[0], false);
    } else {
        // The shares on the readers' threads, all started at once (QtConcurrent's
        // map starts its threads one after another, which made a folder of
        // 100,000 files 15 % slower); an exception in any of them comes back
        // here once all are done. Meanwhile the progress is told.
        const size_t step = (entries.size() + shares - 1) / shares;
        std::vector<std::exception_ptr> failures(shares);
        QSemaphore done;
        for (size_t i = 0; i < shares; ++i)
            attributeReaders()->start([&, i] {
                try {
                    work(std::min(entries.size(), i * step), std::min(entries.size(), (i + 1) * step), sorted[i], true);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
                done.release();
            });
        for (size_t left = shares; left > 0;) {
            if (done.tryAcquire(1, kProgressMilliseconds))
                --left;
            else if (steps)
                steps->progressed(std::min<qint64>(looked, qint64(entries.size())), qint64(entries.size()));
        }
        for (const std::exception_ptr& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
    }
    if (steps)
        steps->checkCancelled();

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
        // Fetched on first use and kept, as each visible row asks for it; setShowIcon empties it
        // so that a new style source is asked again.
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
    const QString start = startFolder();
    directory_ = start;
    try {
        take(start, mask_, listFiles(start, mask_));
    } catch (const Error&) {
    }
}

bool FileList::reading() const
{
    return reading_ && reading_->busy();
}

LongWork* FileList::readingWork()
{
    // Made on the first read after the list's own: most lists read no other folder.
    if (!reading_) {
        reading_ = new LongWork(this, tr("Reading the folder"), kBarHeight);
        connect(reading_, &LongWork::abandoned, this, [this] {
            then_ = nullptr;
            emit readAbandoned();
        });
    }
    return reading_;
}

void FileList::setDirectory(const QString& folder, std::function<void()> then)
{
    read(absoluteFolder(folder), reading() ? wantedMask_ : mask_, std::move(then));
}

void FileList::setMask(const QString& mask)
{
    if (reading())
        read(wantedFolder_, mask, std::exchange(then_, nullptr));
    else
        read(directory_, mask, nullptr);
}

void FileList::read(const QString& folder, const QString& mask, std::function<void()> then)
{
    // What the list shows already: a read of something else is stopped.
    if (folder == directory_ && mask == mask_) {
        if (reading())
            reading_->cancel();
        if (then)
            then();
        return;
    }
    if (reading() && folder == wantedFolder_ && mask == wantedMask_) {
        then_ = std::move(then);
        return;
    }
    wantedFolder_ = folder;
    wantedMask_ = mask;
    then_ = std::move(then);
    try {
        readingWork()->start([this, folder, mask](WorkSteps& steps) -> LongWork::Outcome {
            auto names = std::make_shared<QStringList>(listFiles(folder, mask, &steps));
            return [this, folder, mask, names] { take(folder, mask, std::move(*names)); };
        });
    } catch (...) {
        then_ = nullptr;
        throw;
    }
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

void FileList::take(const QString& folder, const QString& mask, QStringList names)
{
    directory_ = folder;
    mask_ = mask;
    setCurrentFolder(folder);
    model_->setNames(std::move(names));
    updateEdit();
    emit changed();
    if (const std::function<void()> then = std::exchange(then_, nullptr))
        then();
}

void FileList::updateEdit()
{
    if (!edit_)
        return;
    const QString name = fileName();
    // With no file selected the edit shows the mask; selecting the text lets typing replace it.
    edit_->setText(name.isEmpty() ? mask_ : name);
    edit_->selectAll();
}

} // namespace platform
