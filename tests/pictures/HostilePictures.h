#pragma once
// Hostile picture files made byte by byte: small files that declare big
// pictures, and files whose records ask for far more memory or work than
// their size suggests. Each maker writes the file whole; none needs more
// memory than the file itself.
#include "platform/pictures/FileFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace hostile {

using platform::le::put16;
using platform::le::put32;

inline void putBig32(QByteArray& b, quint32 v)
{
    char c[4];
    qToBigEndian(v, c);
    b.append(c, 4);
}

// ---------------------------------------------------------------- PNG and icons

inline quint32 crc32(const QByteArray& bytes)
{
    static const auto table = [] {
        QList<quint32> t(256);
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[int(n)] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = table[int((c ^ quint8(byte)) & 0xff)] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    putBig32(out, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out += body;
    putBig32(out, crc32(body));
    return out;
}

// A black PNG of width × height, one bit a pixel, its rows of zeros
// compressed (a few KB for a picture of 5600 × 5600). `withPixels` false
// leaves the compressed pixels out: the header alone declares the size.
inline QByteArray blackPng(quint32 width, quint32 height, bool withPixels = true)
{
    QByteArray header;
    putBig32(header, width);
    putBig32(header, height);
    header += QByteArray("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", header);
    if (withPixels) {
        const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
        png += pngChunk("IDAT", qCompress(rows, 9).mid(4)); // qCompress puts the length before the zlib stream
    }
    png += pngChunk("IEND", {});
    return png;
}

// An icon whose `entries` directory entries all point at one picture.
inline QByteArray iconOf(int entries, const QByteArray& picture)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(entries));
    const quint32 offset = quint32(6 + 16 * entries);
    for (int i = 0; i < entries; ++i) {
        out += QByteArray(4, '\0'); // width, height, colours, reserved: 0 says 256 or more
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(picture.size()));
        put32(out, offset);
    }
    return out + picture;
}

// ---------------------------------------------------------------- bitmaps

// A DIB header of 40 bytes for a picture of width × height (a negative
// height runs top down), then a colour table of two entries.
inline QByteArray dibHeader(qint32 width, qint32 height, int bitCount, int compression, quint32 imageBytes)
{
    QByteArray h;
    put32(h, 40);
    put32(h, quint32(width));
    put32(h, quint32(height));
    put16(h, 1);
    put16(h, quint16(bitCount));
    put32(h, quint32(compression));
    put32(h, imageBytes);
    put32(h, 2835);
    put32(h, 2835);
    put32(h, bitCount <= 8 ? 2 : 0);
    put32(h, 0);
    if (bitCount <= 8) {
        put32(h, 0x00ff0000); // red
        put32(h, 0x000000ff); // blue
    }
    return h;
}

inline QByteArray bitmapFile(qint32 width, qint32 height)
{
    const QByteArray info = dibHeader(width, height, 24, 0, 0);
    QByteArray out("BM");
    put32(out, quint32(14 + info.size()));
    put32(out, 0);
    put32(out, quint32(14 + info.size()));
    return out + info;
}

// Run-length pixels (8 bits) that end the picture at once: every pixel
// keeps the first colour of the table.
inline QByteArray rleEndAtOnce() { return QByteArray("\x00\x01\x00\x00", 4); }

// ---------------------------------------------------------------- enhanced metafiles

// An enhanced metafile of the given records, its picture `width` ×
// `height` pixels (frame in 0.01 mm, a reference device of 96 dots an inch).
inline QByteArray enhancedMetafile(qint64 width, qint64 height, const QByteArray& records, int handles = 1)
{
    QByteArray h;
    put32(h, 1);  // EMR_HEADER
    put32(h, 88);
    put32(h, 0); put32(h, 0); put32(h, quint32(qMin<qint64>(width, 0x7fffffff) - 1)); put32(h, quint32(qMin<qint64>(height, 0x7fffffff) - 1));
    put32(h, 0); put32(h, 0);
    put32(h, quint32(qMin<qint64>(width * 2540 / 96, 0x7fffffff)));
    put32(h, quint32(qMin<qint64>(height * 2540 / 96, 0x7fffffff)));
    put32(h, 0x464D4520);
    put32(h, 0x10000);
    put32(h, 0); // bytes, set below
    put32(h, 0);
    put16(h, quint16(handles));
    put16(h, 0);
    put32(h, 0); put32(h, 0); put32(h, 0);
    put32(h, 1920); put32(h, 1080); put32(h, 508); put32(h, 286); // 96 dots an inch
    QByteArray end;
    put32(end, 14); // EMR_EOF
    put32(end, 20);
    put32(end, 0);
    put32(end, 16);
    put32(end, 20);
    QByteArray out = h + records + end;
    qToLittleEndian(quint32(out.size()), out.data() + 48);
    return out;
}

// EMR_POLYGON16 of `count` points, all at the origin: four bytes a point.
inline QByteArray enhancedPolygon16(quint32 count)
{
    QByteArray r;
    put32(r, 86);
    put32(r, 28 + count * 4);
    put32(r, 0); put32(r, 0); put32(r, 0); put32(r, 0); // bounds
    put32(r, count);
    r.append(QByteArray(qsizetype(count) * 4, '\0'));
    return r;
}

// EMR_STRETCHDIBITS drawing a run-length bitmap of width × height onto
// 0, 0, destWidth × destHeight (negative sizes draw it mirrored).
inline QByteArray stretchRleRecord(qint32 width, qint32 height, qint32 destWidth, qint32 destHeight)
{
    const QByteArray info = dibHeader(width, height, 8, 1, 4);
    const QByteArray bits = rleEndAtOnce();
    QByteArray r;
    put32(r, 81);
    put32(r, quint32(80 + info.size() + bits.size()));
    put32(r, 0); put32(r, 0); put32(r, quint32(qAbs(destWidth))); put32(r, quint32(qAbs(destHeight))); // bounds
    put32(r, 0); put32(r, 0);                          // destination
    put32(r, 0); put32(r, 0);                          // source
    put32(r, quint32(width)); put32(r, quint32(height));
    put32(r, 80); put32(r, quint32(info.size()));
    put32(r, quint32(80 + info.size())); put32(r, quint32(bits.size()));
    put32(r, 0);          // DIB_RGB_COLORS
    put32(r, 0x00CC0020); // SRCCOPY
    put32(r, quint32(destWidth)); put32(r, quint32(destHeight));
    return r + info + bits;
}

// `bytes` of EMR_SAVEDC records, nothing restored.
inline QByteArray enhancedSavedStates(qint64 bytes)
{
    QByteArray one;
    put32(one, 33);
    put32(one, 8);
    return enhancedMetafile(100, 100, one.repeated(bytes / 8));
}

// A region of `count` squares of 1 × 1 on a grid two pixels apart, row by
// row (`sorted`, as regions are stored) or the last row first, made the
// clip of a rectangle drawn through it (EMR_EXTSELECTCLIPRGN) or painted
// with the brush (EMR_PAINTRGN).
enum class RegionUse { Clip, Paint };
inline QByteArray enhancedRegion(int count, bool sorted, RegionUse use)
{
    const int perRow = 512;
    QByteArray region;
    put32(region, 32);
    put32(region, 1);
    put32(region, quint32(count));
    put32(region, quint32(count * 16));
    put32(region, 0); put32(region, 0); put32(region, perRow * 2); put32(region, quint32((count / perRow + 1) * 2));
    for (int i = 0; i < count; ++i) {
        const int row = sorted ? i / perRow : (count - 1 - i) / perRow;
        const int column = i % perRow;
        put32(region, quint32(column * 2));
        put32(region, quint32(row * 2));
        put32(region, quint32(column * 2 + 1));
        put32(region, quint32(row * 2 + 1));
    }
    QByteArray r;
    if (use == RegionUse::Clip) {
        put32(r, 75);
        put32(r, quint32(16 + region.size()));
        put32(r, quint32(region.size()));
        put32(r, 5); // RGN_COPY
        r += region;
        put32(r, 43); // EMR_RECTANGLE
        put32(r, 24);
        put32(r, 0); put32(r, 0); put32(r, 1000); put32(r, 1000);
    } else {
        put32(r, 74);
        put32(r, quint32(28 + region.size()));
        put32(r, 0); put32(r, 0); put32(r, 1024); put32(r, 1024); // bounds
        put32(r, quint32(region.size()));
        r += region;
    }
    return enhancedMetafile(1024, 1024, r);
}

// ---------------------------------------------------------------- Windows metafiles

// A placeable Windows metafile of the given records: its box `left`, `top`
// to `right`, `bottom` in units of which `inch` make an inch.
inline QByteArray windowsMetafile(const QByteArray& records, int objects = 0, qint16 left = 0, qint16 top = 0,
                                  qint16 right = 100, qint16 bottom = 100, quint16 inch = 96)
{
    QByteArray p;
    put32(p, 0x9AC6CDD7);
    put16(p, 0);
    put16(p, quint16(left)); put16(p, quint16(top)); put16(p, quint16(right)); put16(p, quint16(bottom));
    put16(p, inch);
    put32(p, 0);
    quint16 sum = 0;
    for (int i = 0; i < p.size(); i += 2)
        sum ^= qFromLittleEndian<quint16>(p.constData() + i);
    put16(p, sum);
    QByteArray all = records;
    put32(all, 3); // META_EOF
    put16(all, 0);
    QByteArray h;
    put16(h, 1);
    put16(h, 9);
    put16(h, 0x300);
    put32(h, quint32((18 + all.size()) / 2));
    put16(h, quint16(objects));
    put32(h, 0);
    put16(h, 0);
    return p + h + all;
}

inline QByteArray windowsBrush()
{
    QByteArray r;
    put32(r, 7);
    put16(r, 0x02FC); // META_CREATEBRUSHINDIRECT
    put16(r, 0);      // solid
    put32(r, 0x000080FF);
    put16(r, 0);
    return r;
}

inline QByteArray windowsDelete(int slot)
{
    QByteArray r;
    put32(r, 4);
    put16(r, 0x01F0); // META_DELETEOBJECT
    put16(r, quint16(slot));
    return r;
}

// `bytes` of META_SAVEDC records, nothing restored.
inline QByteArray windowsSavedStates(qint64 bytes)
{
    QByteArray one;
    put32(one, 3);
    put16(one, 0x001E);
    return windowsMetafile(one.repeated(bytes / 6));
}

// A polygon of `count` points spread at random over `spread` units either
// way around the picture of 1000 × 1000 (or inside it, from 0), whose edges
// cross each row of pixels many times (META_POLYGON).
inline QByteArray windowsRandomPolygon(int count, int spread = 0)
{
    QByteArray r;
    put32(r, quint32(4 + 2 * count));
    put16(r, 0x0324);
    put16(r, quint16(count));
    quint32 seed = 4711;
    for (int i = 0; i < 2 * count; ++i) {
        seed = seed * 1103515245u + 12345u;
        put16(r, quint16(spread ? int((seed >> 16) % quint32(2 * spread)) - spread : int((seed >> 16) % 1000)));
    }
    return windowsMetafile(r, 0, 0, 0, 1000, 1000);
}

// The object table filled with `count` brushes.
inline QByteArray windowsObjects(int count) { return windowsMetafile(windowsBrush().repeated(count), count); }

// The object table filled with `table` brushes, then the last one deleted
// and made again `churns` times.
inline QByteArray windowsObjectChurn(int table, int churns)
{
    return windowsMetafile(windowsBrush().repeated(table) + (windowsDelete(table - 1) + windowsBrush()).repeated(churns),
                           table);
}

// ---------------------------------------------------------------- JPEG

// Writes bits most significant first, with the 0 byte JPEG stuffs after 0xFF.
struct JpegBits {
    QByteArray out;
    quint32 acc = 0;
    int count = 0;
    void put(quint32 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            acc = (acc << 1) | ((value >> i) & 1);
            if (++count == 8) {
                out.append(char(acc));
                if (acc == 0xff)
                    out.append('\0');
                acc = 0;
                count = 0;
            }
        }
    }
    QByteArray finish()
    {
        while (count)
            put(1, 1);
        return out;
    }
};

// The markers of a grey JPEG up to its first scan: SOI, a quantisation
// table of ones, the frame (baseline 0xC0 or progressive 0xC2) and two
// Huffman tables: DC, one code of one bit, for a difference of 0; AC, the
// end-of-band runs EOB0 … EOB14, four bits each.
inline QByteArray jpegMarker(quint8 code, const QByteArray& body)
{
    QByteArray out;
    out.append(char(0xFF));
    out.append(char(code));
    out.append(char((body.size() + 2) >> 8));
    out.append(char((body.size() + 2) & 0xff));
    return out + body;
}

inline QByteArray jpegHeaders(quint16 width, quint16 height, quint8 frame, int components = 1)
{
    QByteArray out("\xFF\xD8", 2);
    out += jpegMarker(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray sof;
    sof.append(char(8));
    sof.append(char(height >> 8)); sof.append(char(height & 0xff));
    sof.append(char(width >> 8)); sof.append(char(width & 0xff));
    sof.append(char(components));
    for (int c = 1; c <= components; ++c) {
        sof.append(char(c)); sof.append(char(0x11)); sof.append(char(0));
    }
    out += jpegMarker(frame, sof);
    out += jpegMarker(0xC4, QByteArray(1, '\x00') + QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0'));
    QByteArray ac = QByteArray(1, '\x10') + QByteArray(3, '\0') + QByteArray(1, char(15)) + QByteArray(12, '\0');
    for (int n = 0; n <= 14; ++n)
        ac.append(char(n << 4));
    return out + jpegMarker(0xC4, ac);
}

inline QByteArray jpegScan(int ss, int se, int ah, int al, const QByteArray& data, int component = 1)
{
    QByteArray sos;
    sos.append(char(1));
    sos.append(char(component));
    sos.append(char(0x00)); // DC table 0, AC table 0
    sos.append(char(ss));
    sos.append(char(se));
    sos.append(char((ah << 4) | al));
    return jpegMarker(0xDA, sos) + data;
}

// A grey progressive JPEG of width × height whose every block is flat
// black, in `2 + 14 × bands` scans: the first and refining DC scans and,
// for each band of AC coefficients, a first scan and 13 refining ones. A
// bit a block for each DC scan and a few bytes for each AC scan make the file.
inline QByteArray progressiveJpeg(quint16 width, quint16 height, int bands = 7)
{
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    QByteArray out = jpegHeaders(width, height, 0xC2);
    // Every block's DC difference is 0 (the one-bit code), and a refining DC
    // scan has one bit a block.
    JpegBits first;
    for (qint64 b = 0; b < blocks; ++b)
        first.put(0, 1);
    const QByteArray dcData = first.finish();
    out += jpegScan(0, 0, 0, 1, dcData);
    out += jpegScan(0, 0, 1, 0, dcData);
    // Each AC scan: every block ends its band at once, as runs of up to 32767.
    JpegBits runs;
    for (qint64 left = blocks; left > 0;) {
        const qint64 run = qMin<qint64>(left, 32767);
        int n = 0;
        while ((qint64(2) << n) <= run)
            ++n;
        runs.put(quint32(n), 4);
        runs.put(quint32(run - (qint64(1) << n)), n);
        left -= run;
    }
    const QByteArray acData = runs.finish();
    const int per = 63 / bands;
    for (int b = 0; b < bands; ++b) {
        const int ss = 1 + b * per, se = b == bands - 1 ? 63 : ss + per - 1;
        out += jpegScan(ss, se, 0, 13, acData);
        for (int a = 13; a >= 1; --a)
            out += jpegScan(ss, se, a, a - 1, acData);
    }
    return out + QByteArray("\xFF\xD9", 2);
}

// A baseline colour JPEG of width × height written in three scans, one for
// each colour, every block flat black: a DC difference of 0 and the end of
// the block at once (the one-bit DC code and the four-bit EOB0), five bits a block.
inline QByteArray jpegScanForEachColour(quint16 width, quint16 height)
{
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    JpegBits bits;
    for (qint64 b = 0; b < blocks; ++b)
        bits.put(0, 5);
    const QByteArray data = bits.finish();
    QByteArray out = jpegHeaders(width, height, 0xC0, 3);
    for (int c = 1; c <= 3; ++c)
        out += jpegScan(0, 63, 0, 0, data, c);
    return out + QByteArray("\xFF\xD9", 2);
}

// A baseline JPEG declaring width × height whose one scan holds no data.
inline QByteArray jpegWithoutPixels(quint16 width, quint16 height)
{
    QByteArray sos;
    sos.append(char(1)); sos.append(char(1)); sos.append(char(0x00));
    sos.append(char(0)); sos.append(char(63)); sos.append(char(0));
    return jpegHeaders(width, height, 0xC0) + jpegMarker(0xDA, sos) + QByteArray("\xFF\xD9", 2);
}

// ---------------------------------------------------------------- the table

struct File {
    const char* name; // the file's name, its extension naming the format
    QByteArray bytes;
};

// Each fault found in the readers, and each format declaring the largest
// picture it can hold.
inline QList<File> files()
{
    const QByteArray rleHuge = stretchRleRecord(16384, 16384, 100, 100);
    return {
        {"icon-65535-entries.ico", iconOf(65535, blackPng(5600, 5600))},
        {"icon-png-2g-square.ico", iconOf(1, blackPng(0x7fffffff, 0x7fffffff, false))},
        {"emf-rle-16384-square.emf", enhancedMetafile(100, 100, rleHuge)},
        {"emf-rle-16384-square-20-times.emf", enhancedMetafile(100, 100, rleHuge.repeated(20))},
        {"emf-rle-8192-square-20-times.emf", enhancedMetafile(100, 100, stretchRleRecord(8192, 8192, 100, 100).repeated(20))},
        {"emf-rle-8192-square-mirrored.emf", enhancedMetafile(100, 100, stretchRleRecord(8192, 8192, -100, -100))},
        {"emf-32mb-saved-states.emf", enhancedSavedStates(32 << 20)},
        {"wmf-32mb-saved-states.wmf", windowsSavedStates(32 << 20)},
        {"emf-region-200k-rects-painted.emf", enhancedRegion(200000, true, hostile::RegionUse::Paint)},
        {"emf-region-200k-rects-unsorted-painted.emf", enhancedRegion(200000, false, hostile::RegionUse::Paint)},
        {"emf-region-200k-rects-clip.emf", enhancedRegion(200000, true, hostile::RegionUse::Clip)},
        {"emf-polygon-5-million-points.emf", enhancedMetafile(100, 100, enhancedPolygon16(5'000'000))},
        {"wmf-polygon-10000-random-points.wmf", windowsRandomPolygon(10000)},
        {"wmf-polygon-5000-points-far-off-the-picture.wmf", windowsRandomPolygon(5000, 32767)},
        {"wmf-65535-objects.wmf", windowsObjects(65535)},
        {"wmf-object-churn.wmf", windowsObjectChurn(65000, 300000)},
        {"jpeg-progressive-100-scans.jpg", progressiveJpeg(13312, 13312)},
        {"jpeg-16000-square-a-scan-for-each-colour.jpg", jpegScanForEachColour(16000, 16000)},
        {"jpeg-65535-square.jpg", jpegWithoutPixels(65535, 65535)},
        {"bmp-2g-square.bmp", bitmapFile(0x7fffffff, 0x7fffffff)},
        {"emf-2g-square.emf", enhancedMetafile(qint64(0x7fffffff) * 96 / 2540, qint64(0x7fffffff) * 96 / 2540, {})},
        {"wmf-65535-inches-square.wmf", windowsMetafile({}, 0, -32768, -32768, 32767, 32767, 1)},
    };
}

} // namespace hostile
