/*
 * Keeps the width the stock delegate works out for a line and replaces only the height, with what
 * the stored callback returns then.
 */
#include "platform/core/ItemHeightDelegate.h"

#include <utility>

namespace platform {

ItemHeightDelegate::ItemHeightDelegate(std::function<int()> height, QObject* parent)
    : QStyledItemDelegate(parent), height_(std::move(height))
{
}

QSize ItemHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_());
    return size;
}

} // namespace platform
