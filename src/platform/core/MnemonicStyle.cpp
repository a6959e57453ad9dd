#include "platform/core/MnemonicStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The text as shown, without its shortcut markers ("&&" stands for "&"), and
// the index in it of the shortcut letter, -1 when there is none.
int shortcutLetter(const QString& text, QString* shown)
{
    int letter = -1;
    shown->clear();
    shown->reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && letter < 0)
                letter = int(shown->size());
        }
        shown->append(text[i]);
    }
    return letter;
}

bool hasArabic(const QString& text)
{
    for (QChar c : text)
        if (c.script() == QChar::Script_Arabic)
            return true;
    return false;
}

} // namespace

MnemonicStyle::MnemonicStyle(const QString& key) : QProxyStyle(key) {}

QPalette MnemonicStyle::sharedCopy(const QPalette& palette) const
{
    // A few are met: the windows' colours and schemes.
    constexpr qsizetype kKept = 16;
    QPalette shared = palette;
    const auto alike = std::find(palettes_.cbegin(), palettes_.cend(), palette);
    if (alike != palettes_.cend()) {
        shared = *alike;
    } else {
        if (palettes_.size() == kKept)
            palettes_.removeFirst();
        palettes_.append(palette);
    }
    // Which of its groups is drawn with is the control's, not the copy's.
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

void MnemonicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == PE_PanelButtonCommand) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton face = *button;
            face.palette = sharedCopy(button->palette);
            QProxyStyle::drawPrimitive(element, &face, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MnemonicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // The text before the tab; the key's name after it has no marker.
            const qsizetype tab = item->text.indexOf(u'\t');
            const QString label = item->text.left(tab);
            QString shown;
            if (label.contains(u'&') && shortcutLetter(label, &shown) >= 0 && hasArabic(shown)) {
                QStyleOptionMenuItem whole = *item;
                shown.replace(u'&', QLatin1String("&&"));
                whole.text = tab < 0 ? shown : shown + item->text.mid(tab);
                QProxyStyle::drawControl(element, &whole, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MnemonicStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                 const QString& text, QPalette::ColorRole textRole) const
{
    QString shown;
    // A desktop that hides shortcuts gets Qt's own drawing, which draws the word whole.
    const bool underlined = (flags & Qt::TextShowMnemonic) && !(flags & Qt::TextHideMnemonic);
    const int letter = underlined && text.contains(u'&') ? shortcutLetter(text, &shown) : -1;
    if (letter < 0 || !hasArabic(shown) || shown.contains(u'\n')) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // The whole text in one piece, its "&" kept as such.
    QString escaped = shown;
    escaped.replace(u'&', QLatin1String("&&"));
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, escaped, textRole);

    // The underline beneath the letter, where the shaped text puts it.
    const QFontMetrics metrics(painter->font());
    const QRect box = metrics.boundingRect(rect, flags, escaped);
    // Laid out from its own left edge, so that the letter's place is counted
    // from there whichever way the text reads.
    QTextLayout layout(shown, painter->font());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(painter->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(qreal(1 << 24)); // one line, however long
    layout.endLayout();
    if (!line.isValid())
        return;
    const qreal from = line.cursorToX(letter), to = line.cursorToX(letter + 1);
    const qreal left = box.left() + (box.width() - line.naturalTextWidth()) / 2 + qMin(from, to);
    // Below the baseline as Qt draws an underline: the font's offset rounded
    // up, so that the line keeps clear of the letters.
    const qreal y = box.top() + line.ascent() + std::ceil(QFontMetricsF(painter->font()).underlinePos()) + 0.5;
    // In the colour the text was drawn in: its role's, or the painter's own pen.
    const QColor colour = textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
    painter->save();
    painter->setPen(QPen(colour, metrics.lineWidth()));
    painter->drawLine(QPointF(left, y), QPointF(left + qAbs(to - from), y));
    painter->restore();
}

} // namespace platform
