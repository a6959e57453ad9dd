/*
 * Fills a combo box with colours, storing the Colour itself as item data beside its name. Reading
 * and setting the selection both go through that data. The swatches are drawn from it too, again
 * whenever the row height or the palette changes.
 */
#include "platform/widgets/ColourBox.h"

#include "platform/core/ItemHeightDelegate.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace platform {

namespace {

constexpr int kColourRole = Qt::UserRole;

} // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(8);
    view()->setItemDelegate(new ItemHeightDelegate([this] { return itemHeight(); }, this));
    for (const auto* list : {&standardColours(), &extendedColours(), &systemColours()})
        for (const Colour& c : *list)
            addItem(c.name(), QVariant::fromValue(c));
    // Has to follow the filling loop, because it draws swatches only for entries already present.
    setItemHeight(itemHeight_);
    setCurrentIndex(0); // black
    // activated fires only for a user's choice, so setCurrentIndex in setSelected stays silent.
    connect(this, &QComboBox::activated, this, &ColourBox::change);
}

Colour ColourBox::selected() const
{
    const QVariant v = currentData(kColourRole);
    return v.isValid() ? v.value<Colour>() : colours::clBlack;
}

void ColourBox::setSelected(const Colour& colour)
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kColourRole).value<Colour>() == colour) {
            setCurrentIndex(i);
            return;
        }
}

void ColourBox::setItemHeight(int height)
{
    itemHeight_ = height;
    // Height 16 gives side 12 and a swatch of 18 by 12; below height 8 the side stays 4.
    const int side = qMax(4, height - 4);
    setIconSize(QSize(side * 3 / 2, side));
    paintSwatches();
}

void ColourBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // A system colour's swatch shows what the colour is in the box's scheme now.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange
        || event->type() == QEvent::ThemeChange)
        paintSwatches();
}

void ColourBox::paintSwatches()
{
    const QSize size = iconSize();
    for (int i = 0; i < count(); ++i) {
        const Colour c = itemData(i, kColourRole).value<Colour>();
        QPixmap swatch(size);
        swatch.fill(c.resolve(schemeOf(this)));
        QPainter p(&swatch);
        p.setPen(Qt::black);
        // The outline reaches one pixel past the size passed to drawRect, hence the minus one.
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        p.end();
        setItemIcon(i, QIcon(swatch));
    }
}

} // namespace platform
