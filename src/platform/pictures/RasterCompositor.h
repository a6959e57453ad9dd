#pragma once
#include <QImage>
#include <QRect>

// Raster operations that read what lies under them, done on the pixels of
// the image a metafile is played onto. All 256 ternary and 16 pen
// operations are done by their tables; each pixel of the picture stands for
// its colour on any surface, and the pixels whose transparency no longer
// holds the picture are marked.
namespace platform::metafile {

// A ternary raster operation on packed pixels, all channels at once: each
// bit of the result is the bit of `table` that the bits of the pattern
// (4), the source (2) and the destination (1) number.
quint32 ternary(quint8 table, quint32 p, quint32 s, quint32 d);
// A pen's binary operation (1 to 16) as a ternary one that ignores the source.
quint8 tableOfRop2(quint32 rop2);

class RasterCompositor {
public:
    // `canvas` an image of 32-bit pixels, with or without alpha.
    explicit RasterCompositor(QImage& canvas) : canvas_(canvas) {}

    // What a layer drawn over `band` of the canvas holds: the source of a
    // bit block, or the pattern of a pen or brush (then `brushColour` is
    // the source's part of nothing).
    enum class Layer { Source, Pattern };
    struct Operation {
        quint8 table = 0xCC;
        quint8 masked = 0xAA; // the table where the mask is 0 (dark)
        Layer layer = Layer::Source;
        quint32 brushColour = 0;
    };
    // Combines each pixel the layer covers with the one under it.
    void combine(const QRect& band, const QImage& layer, const QImage& mask, const Operation& op);

    // Whether every operation left pixels that transparency holds exactly:
    // the same picture laid on any surface as played onto it.
    bool transparencyHolds() const { return marked_ == 0 && !unmarked_; }

private:
    void mark(int x, int y, bool on);

    QImage& canvas_;
    // The pixels whose transparency no longer holds the picture (one bit
    // each, made when the first is marked), how many there are, and whether
    // some could not be marked for want of memory.
    QImage marks_;
    qint64 marked_ = 0;
    bool unmarked_ = false;
};

} // namespace platform::metafile
