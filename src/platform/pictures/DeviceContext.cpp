/*
 * Supplies the fixed knowledge a metafile's records lean on: fonts, pens and brushes that exist
 * without being created, the meaning of 8-bit text, and the arithmetic of mapping modes and colour
 * words. The free functions work from their arguments alone. The DeviceContext methods read its
 * current fields and change nothing, so a result reflects the mapping, palette and clip at the
 * moment of the call and has to be computed again once a record alters them.
 */
#include "platform/pictures/DeviceContext.h"

#include <QRect>
#include <QStringDecoder>

namespace platform::metafile {

namespace {

// The code page of a font's character set, for text stored in 8 bits.
const char* codePage(gdi::CharSet charSet)
{
    using gdi::CharSet;
    switch (charSet) {
    case CharSet::ShiftJis: return "Shift_JIS";
    case CharSet::Hangul: return "windows-949";
    case CharSet::Gb2312: return "GBK";
    case CharSet::ChineseBig5: return "Big5";
    case CharSet::Greek: return "windows-1253";
    case CharSet::Turkish: return "windows-1254";
    case CharSet::Vietnamese: return "windows-1258";
    case CharSet::Hebrew: return "windows-1255";
    case CharSet::Arabic: return "windows-1256";
    case CharSet::Baltic: return "windows-1257";
    case CharSet::Russian: return "windows-1251";
    case CharSet::Thai: return "windows-874";
    case CharSet::EastEurope: return "windows-1250";
    case CharSet::Oem: return "IBM437";
    default: return "windows-1252"; // ANSI, DEFAULT and the rest
    }
}

} // namespace

QString decode8Bit(QByteArrayView text, gdi::CharSet charSet)
{
    // Symbol text bypasses codePage(), whose default would turn its bytes into Latin letters.
    if (charSet == gdi::CharSet::Symbol) { // the font's own glyphs, in the private use area
        QString out;
        // The cast keeps bytes from 0x80 up positive where char is signed: 0xB7 becomes U+F0B7,
        // not U+EFB7.
        for (char c : text)
            out.append(QChar(0xF000 + quint8(c)));
        return out;
    }
    // Which code pages Qt can decode depends on how it was built, so a name may give an invalid
    // decoder. Latin-1 then still yields one character a byte. The decoder lives for one call: a
    // double-byte character split between two calls is not joined.
    QStringDecoder decoder(codePage(charSet));
    if (!decoder.isValid())
        return QString::fromLatin1(text.data(), text.size());
    return decoder.decode(text);
}

Object stockObject(gdi::StockObject index)
{
    using gdi::BrushStyle;
    using gdi::PenStyle;
    using gdi::StockObject;
    auto brush = [](BrushStyle style, QColor c) {
        BrushObject b;
        b.style = style;
        b.colour = c;
        return b;
    };
    // The width stays at PenObject's default of 0.
    auto pen = [](PenStyle style, QColor c) {
        PenObject p;
        p.style = quint32(style);
        p.colour = c;
        return p;
    };
    switch (index) {
    case StockObject::WhiteBrush: return brush(BrushStyle::Solid, Qt::white);
    case StockObject::LightGreyBrush: return brush(BrushStyle::Solid, QColor(192, 192, 192));
    case StockObject::GreyBrush: return brush(BrushStyle::Solid, QColor(128, 128, 128));
    case StockObject::DarkGreyBrush: return brush(BrushStyle::Solid, QColor(64, 64, 64));
    case StockObject::BlackBrush: return brush(BrushStyle::Solid, Qt::black);
    case StockObject::NullBrush: return brush(BrushStyle::Null, Qt::black);
    case StockObject::WhitePen: return pen(PenStyle::Solid, Qt::white);
    case StockObject::BlackPen: return pen(PenStyle::Solid, Qt::black);
    case StockObject::NullPen: return pen(PenStyle::Null, Qt::black);
    case StockObject::DcBrush: return brush(BrushStyle::Solid, Qt::white);
    case StockObject::DcPen: return pen(PenStyle::Solid, Qt::black);
    case StockObject::OemFixedFont:
    case StockObject::AnsiFixedFont:
    case StockObject::AnsiVarFont:
    case StockObject::SystemFont:
    case StockObject::DeviceDefaultFont:
    case StockObject::SystemFixedFont:
    case StockObject::DefaultGuiFont: {
        LogFont f;
        f.height = 16;
        f.weight = index == StockObject::SystemFont ? gdi::kFontWeightBold : gdi::kFontWeightNormal;
        // Of these fonts only SystemFont is bold, and only the three tested here get the
        // fixed-pitch face.
        const bool fixed = index == StockObject::OemFixedFont || index == StockObject::AnsiFixedFont
                           || index == StockObject::SystemFixedFont;
        f.face = fixed ? QStringLiteral("Monospace") : QStringLiteral("Sans Serif");
        return f;
    }
    default:
        return std::monostate{};
    }
}

QTransform DeviceContext::pageToDevice(const QSizeF& devicePixelsPerMm) const
{
    using gdi::MapMode;
    double sx = 1, sy = 1;
    // Metric modes count y upwards while device rows run down, hence the minus. With 4 pixels a
    // millimetre, 100 units of LoEnglish are 25.4 mm, so x moves 101.6 pixels right and y 101.6
    // up.
    auto metric = [&](double mmPerUnit) {
        sx = mmPerUnit * devicePixelsPerMm.width();
        sy = -mmPerUnit * devicePixelsPerMm.height();
    };
    switch (mapMode) {
    case MapMode::LoMetric: metric(0.1); break;
    case MapMode::HiMetric: metric(0.01); break;
    case MapMode::LoEnglish: metric(0.254); break;
    case MapMode::HiEnglish: metric(0.0254); break;
    case MapMode::Twips: metric(25.4 / 1440); break;
    case MapMode::Isotropic:
    case MapMode::Anisotropic:
        // A window extent of 0 would divide by zero, so that axis keeps a scale of 1.
        sx = windowExt.width() != 0 ? viewportExt.width() / windowExt.width() : 1;
        sy = windowExt.height() != 0 ? viewportExt.height() / windowExt.height() : 1;
        if (mapMode == MapMode::Isotropic) {
            // Both axes take the smaller scale but keep their own direction: scales of 2 and -3
            // become 2 and -2.
            const double m = qMin(qAbs(sx), qAbs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
        break;
    default: break; // MapMode::Text: one logical unit a device pixel
    }
    // Qt applies the left factor first: the window origin moves to zero, is scaled, then lands on
    // the viewport origin. The world transform is not included.
    return QTransform::fromTranslate(-windowOrg.x(), -windowOrg.y()) * QTransform::fromScale(sx, sy)
           * QTransform::fromTranslate(viewportOrg.x(), viewportOrg.y());
}

QColor DeviceContext::colour(quint32 v) const
{
    // An index past the palette's end falls through and its word is read as a plain colour.
    if ((v >> 24) == gdi::kPaletteIndex) {
        const int i = int(v & 0xffff);
        if (i < palette.entries.size())
            return palette.entries[i];
    }
    // Red is in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

qint64 DeviceContext::bytes() const
{
    // The counts are multiplied in 64 bits; without a clip that term is 0.
    return qint64(sizeof(DeviceContext)) + (clip ? clip->rectCount() * qint64(sizeof(QRect)) : 0)
           + palette.entries.size() * qint64(sizeof(QColor));
}

} // namespace platform::metafile
