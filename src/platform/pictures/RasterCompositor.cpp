#include "platform/pictures/RasterCompositor.h"

#include <QColor>
#include <algorithm>

namespace platform::metafile {

quint32 ternary(quint8 table, quint32 p, quint32 s, quint32 d)
{
    switch (table) { // the operations metafiles use most, at once
    case 0x00: return 0;
    case 0x55: return ~d & 0xffffff;
    case 0x5A: return (p ^ d) & 0xffffff;
    case 0x66: return (s ^ d) & 0xffffff;
    case 0x88: return s & d & 0xffffff;
    case 0xAA: return d & 0xffffff;
    case 0xCC: return s & 0xffffff;
    case 0xEE: return (s | d) & 0xffffff;
    case 0xF0: return p & 0xffffff;
    case 0xFF: return 0xffffff;
    default: break;
    }
    quint32 r = 0;
    for (int i = 0; i < 8; ++i)
        if (table >> i & 1)
            r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return r & 0xffffff;
}

quint8 tableOfRop2(quint32 rop2)
{
    const quint32 pd = rop2 - 1; // bit (pen << 1 | destination)
    quint8 table = 0;
    for (int i = 0; i < 8; ++i)
        if (pd >> ((i >> 2 & 1) << 1 | (i & 1)) & 1)
            table |= quint8(1 << i);
    return table;
}

namespace {

int channel(quint32 rgb, int shift) { return int(rgb >> shift & 0xff); }

} // namespace

void RasterCompositor::mark(int x, int y, bool on)
{
    if (marks_.isNull()) {
        if (!on)
            return;
        marks_ = QImage(canvas_.size(), QImage::Format_MonoLSB);
        if (marks_.isNull()) {
            unmarked_ = true;
            return;
        }
        marks_.fill(0);
    }
    uchar& byte = marks_.scanLine(y)[x >> 3];
    const uchar bit = uchar(1 << (x & 7));
    if (on && !(byte & bit)) {
        byte |= bit;
        ++marked_;
    } else if (!on && (byte & bit)) {
        byte &= uchar(~bit);
        --marked_;
    }
}

// Each pixel of the picture stands for its colour on any surface: its
// premultiplied colour over what its transparency lets through. The
// operation is done on it as if laid on black and as if laid on white; where
// the two results differ by the same amount in every channel they are the
// pixel of a transparency again (a mask's see-through part stays
// see-through), where not, the result on white is kept and the picture no
// longer looks alike on every surface.
void RasterCompositor::combine(const QRect& band, const QImage& layer, const QImage& mask, const Operation& op)
{
    const bool opaqueCanvas = canvas_.format() == QImage::Format_RGB32;
    for (int y = 0; y < band.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(canvas_.scanLine(band.top() + y)) + band.left();
        const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        const auto* chooser = mask.isNull() ? nullptr : reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < band.width(); ++x) {
            const int coverage = qAlpha(in[x]);
            if (coverage == 0)
                continue;
            const quint32 colour = (coverage == 255 ? in[x] : qUnpremultiply(in[x])) & 0xffffff;
            const quint32 pattern = op.layer == Layer::Pattern ? colour : op.brushColour;
            const quint32 source = op.layer == Layer::Source ? colour : 0;
            const quint8 table = chooser && qGray(chooser[x]) < 128 ? op.masked : op.table;
            const QRgb old = out[x];
            const int oldAlpha = opaqueCanvas ? 255 : qAlpha(old);
            if (oldAlpha == 255 && coverage == 255) { // on an opaque pixel the surface plays no part
                out[x] = 0xff000000 | ternary(table, pattern, source, old & 0xffffff);
                if (!marks_.isNull() && ternary(table, pattern, source, 0) == ternary(table, pattern, source, 0xffffff))
                    mark(band.left() + x, band.top() + y, false);
                continue;
            }
            const quint32 onBlack = old & 0xffffff;
            const quint32 onWhite = onBlack + quint32(255 - oldAlpha) * 0x010101u;
            const quint32 r0 = ternary(table, pattern, source, onBlack);
            const quint32 r1 = ternary(table, pattern, source, onWhite);
            int through[3];
            for (int c = 0; c < 3; ++c)
                through[c] = channel(r1, c * 8) - channel(r0, c * 8);
            int lifted = through[0];
            quint32 rgb = r0;
            const bool holds = through[0] == through[1] && through[0] == through[2] && through[0] >= 0;
            if (!holds) {
                lifted = qMax(0, std::min({through[0], through[1], through[2]}));
                rgb = quint32(qRgb(channel(r1, 16) - lifted, channel(r1, 8) - lifted, channel(r1, 0) - lifted)) & 0xffffff;
                mark(band.left() + x, band.top() + y, true);
            } else if (!marks_.isNull() && coverage == 255
                       && ternary(table, pattern, source, 0) == ternary(table, pattern, source, 0xffffff)) {
                mark(band.left() + x, band.top() + y, false); // what lay under no longer counts
            }
            QRgb result = (quint32(255 - lifted) << 24) | rgb;
            if (coverage < 255) {
                auto mix = [&](int shift) {
                    return (channel(result, shift) * coverage + channel(old, shift) * (255 - coverage) + 127) / 255;
                };
                result = qRgba(mix(16), mix(8), mix(0), mix(24));
            }
            out[x] = opaqueCanvas ? (result | 0xff000000) : result;
        }
    }
}

} // namespace platform::metafile
