#include "platform/files/FilterList.h"

#include "platform/files/FileList.h"
#include "platform/core/Guard.h"

#include <QSignalBlocker>

namespace platform {

QList<QPair<QString, QString>> parseFilter(const QString& filter)
{
    QList<QPair<QString, QString>> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A last description without a mask is dropped: "Text|*.txt|Rest" gives one pair.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        pairs.append({parts[i], parts[i + 1]});
    return pairs;
}

FilterList::FilterList(QWidget* parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, guard([this] { passMask(); }));
}

void FilterList::setFilter(const QString& filter)
{
    filter_ = filter;
    {
        // Filling an empty combo box selects its first line by itself; unblocked, that would pass
        // a mask before all lines are in.
        const QSignalBlocker quiet(this);
        clear();
        for (const auto& [description, mask] : parseFilter(filter))
            addItem(description, mask);
        setCurrentIndex(count() > 0 ? 0 : -1);
    }
    passMask();
}

FileList* FilterList::fileList() const
{
    return fileList_;
}

void FilterList::setFileList(FileList* list)
{
    if (fileList_)
        disconnect(fileList_, &FileList::readAbandoned, this, nullptr);
    fileList_ = list;
    // A long read with another mask that failed or was stopped leaves the
    // filter shown with the mask the list kept.
    if (fileList_)
        connect(fileList_, &FileList::readAbandoned, this, [this] {
            const QSignalBlocker quiet(this);
            setCurrentIndex(findData(fileList_->mask()));
        });
    passMask();
}

void FilterList::passMask()
{
    if (!fileList_ || currentIndex() < 0)
        return;
    try {
        fileList_->setMask(mask());
    } catch (...) {
        // The file list keeps its mask, and the filter shown stays with it.
        const QSignalBlocker quiet(this);
        setCurrentIndex(findData(fileList_->mask()));
        throw;
    }
}

} // namespace platform
