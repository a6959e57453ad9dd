#pragma once
#include <QStyledItemDelegate>

#include <functional>

namespace platform {

// Gives every line of a list the height its control holds, read each time a
// line is measured, so that a change of the setting reaches every line.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(std::function<int()> height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<int()> height_;
};

} // namespace platform
