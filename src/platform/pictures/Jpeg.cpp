#include "platform/pictures/Jpeg.h"

#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>
#include <jerror.h>

// libjpeg reports a fatal error by calling error_exit, which by default prints
// and exits the process. Ours records the message and longjmps back to the
// call that started the work, which turns it into a platform::Error.
//
// Rules that keep the longjmp sound: every piece of state the library touches
// lives in a heap-allocated context whose pointer is set before setjmp and never
// changed; between setjmp and the last library call the calling function creates
// no object with a destructor.

namespace platform::jpeg {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void errorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A warning means corrupt or missing data ("Premature end of JPEG file"): the
// library would carry on and hand back a picture padded with grey. We refuse it.
// Stray bytes between two markers are the exception: many cameras write them and
// the picture itself is whole. Trace messages (level 0 and above) are dropped.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code != JWRN_EXTRANEOUS_DATA)
        errorExit(cinfo);
}

void outputMessage(j_common_ptr) {}

void installErrorManager(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.emit_message = emitMessage;
    err.pub.output_message = outputMessage;
}

// The library's own words, which have no translation, quoted after ours.
QString libraryMessage(const ErrorManager& err)
{
    return PictureTexts::tr("the JPEG library reports: %1").arg(QString::fromLocal8Bit(err.message));
}

// The library's state for one picture, with our error manager installed,
// destroyed by the library once it was created.
template <typename Struct>
struct Codec {
    ErrorManager err;
    Struct cinfo{};
    bool created = false;

    Codec()
    {
        installErrorManager(err);
        cinfo.err = &err.pub;
    }
    ~Codec()
    {
        if (created)
            jpeg_destroy(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;
};

// The library's progress monitor, called between rows of every scan: each
// new scan is paid for from the file's budget, by the blocks it covers, as
// libjpeg-turbo's own tools cap the scans they read. What stops the read
// is kept here for the call that started it.
struct Progress {
    jpeg_progress_mgr pub;
    limits::Budget* budget = nullptr;
    int scan = 0;
    int scansPaid = 0;
    bool refused = false;
    bool cancelled = false;
};

struct Decompressor : Codec<jpeg_decompress_struct> {
    Progress progress;
    QImage image;
};

struct Compressor;

// The library's destination manager, with the way back to its compressor.
struct Destination {
    jpeg_destination_mgr pub;
    Compressor* owner;
};

struct Compressor : Codec<jpeg_compress_struct> {
    Destination dest{{}, this};
    QByteArray output;
    unsigned char chunk[64 * 1024];
};

// Destination manager: the library fills `chunk`; full chunks are appended to `output`.
Compressor* compressorOf(j_compress_ptr cinfo)
{
    return reinterpret_cast<Destination*>(cinfo->dest)->owner;
}

void initDestination(j_compress_ptr cinfo)
{
    Compressor* c = compressorOf(cinfo);
    c->dest.pub.next_output_byte = c->chunk;
    c->dest.pub.free_in_buffer = sizeof c->chunk;
}

void appendOutput(j_compress_ptr cinfo, size_t bytes)
{
    Compressor* c = compressorOf(cinfo);
    bool ok = true;
    try {
        c->output.append(reinterpret_cast<const char*>(c->chunk), qsizetype(bytes));
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
        cinfo->err->msg_parm.i[0] = 0;
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
}

boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    appendOutput(cinfo, sizeof compressorOf(cinfo)->chunk);
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    Compressor* c = compressorOf(cinfo);
    appendOutput(cinfo, sizeof c->chunk - c->dest.pub.free_in_buffer);
}

QString noData()
{
    return PictureTexts::tr("The picture contains no data");
}

constexpr int kMaxRowsPerCall = 16;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_XRGB;
#endif

// Turns CMYK samples (4 bytes a pixel) into RGB32 pixels in place. Pictures with
// an Adobe marker store the inks inverted, as Photoshop writes them.
void cmykToRgb32(uchar* line, int width, bool inverted)
{
    auto* out = reinterpret_cast<QRgb*>(line);
    for (int x = 0; x < width; ++x) {
        int c = line[4 * x], m = line[4 * x + 1], y = line[4 * x + 2], k = line[4 * x + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

void startSource(Decompressor& d, const QByteArray& data)
{
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
}

void monitorProgress(j_common_ptr common)
{
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* progress = reinterpret_cast<Progress*>(cinfo->progress);
    try {
        if (cinfo->input_scan_number != progress->scan) {
            progress->scan = cinfo->input_scan_number;
            const qint64 blocks = qint64(cinfo->MCUs_per_row) * cinfo->MCU_rows_in_scan * cinfo->blocks_in_MCU;
            progress->budget->spendWork(limits::kStepsPerScan + blocks * limits::kStepsPerScanBlock);
            ++progress->scansPaid;
        } else {
            progress->budget->checkCancelled();
        }
        return;
    } catch (const limits::Cancelled&) {
        progress->cancelled = true;
    } catch (const limits::Refusal&) {
        progress->refused = true;
    }
    errorExit(common);
}

Header headerOf(const jpeg_decompress_struct& cinfo)
{
    Header h;
    h.width = int(cinfo.image_width);
    h.height = int(cinfo.image_height);
    h.components = cinfo.num_components;
    h.progressive = cinfo.progressive_mode != 0;
    return h;
}

// What the decoder holds beside the picture: for a file of several scans
// (progressive, or one scan for each colour) the coefficients of the whole
// image, two bytes a sample, until the last scan. Called once the header is read.
qint64 coefficientBytes(jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(&cinfo))
        return 0;
    return qint64(cinfo.image_width) * qint64(cinfo.image_height) * cinfo.num_components * 2;
}

// A big picture's pixels are written once, from start to end, right after the
// memory is taken: in pages of 4 KiB a 6000 x 4000 photo costs some 23,000
// page faults, about half as long as decoding it. Huge pages, where the system
// offers them, make that a few dozen.
void preferHugePages(uchar* bytes, qsizetype size)
{
    constexpr qsizetype kHuge = qsizetype(2) << 20;
    if (size < 4 * kHuge)
        return;
    const auto page = qsizetype(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<quintptr>(bytes) + page - 1) & ~quintptr(page - 1);
    const auto end = (reinterpret_cast<quintptr>(bytes) + size) & ~quintptr(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE); // a hint: its result does not matter
}

} // namespace

Header readHeader(const QByteArray& data)
{
    if (data.isEmpty())
        throw Error(noData());
    const auto d = std::make_unique<Decompressor>();
    if (setjmp(d->err.jump))
        throw Error(libraryMessage(d->err));
    startSource(*d, data);
    return headerOf(d->cinfo);
}

QImage decode(const QByteArray& data)
{
    limits::Budget budget(data.size());
    return decode(data, budget);
}

QImage decode(const QByteArray& data, limits::Budget& budget)
{
    if (data.isEmpty())
        throw Error(noData());
    const auto d = std::make_unique<Decompressor>();
    if (setjmp(d->err.jump)) {
        if (d->progress.cancelled)
            throw limits::Cancelled();
        if (d->progress.refused)
            throw limits::Refusal(limits::text::tooManyScans().arg(d->progress.scansPaid));
        // The library's own limit on a side, below the format's 65535.
        if (d->err.pub.msg_code == JERR_IMAGE_TOO_BIG)
            throw limits::Refusal(
                limits::text::pictureTooLarge().arg(d->cinfo.image_width).arg(d->cinfo.image_height));
        throw Error(libraryMessage(d->err));
    }
    startSource(*d, data);

    jpeg_decompress_struct& cinfo = d->cinfo;
    d->progress.pub.progress_monitor = monitorProgress;
    d->progress.budget = &budget;
    cinfo.progress = &d->progress.pub;
    budget.takePicture(cinfo.image_width, cinfo.image_height, coefficientBytes(cinfo));
    QImage::Format format = QImage::Format_RGB32;
    bool cmyk = false;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        cinfo.out_color_space = kRgb32Space;
        break;
    }
    jpeg_start_decompress(&cinfo);
    d->image = QImage(int(cinfo.output_width), int(cinfo.output_height), format);
    if (d->image.isNull()) {
        cinfo.err->msg_code = JERR_OUT_OF_MEMORY;
        cinfo.err->msg_parm.i[0] = 0;
        errorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    preferHugePages(d->image.bits(), d->image.sizeInBytes());

    // The library writes straight into the picture's scan lines.
    JSAMPROW rows[kMaxRowsPerCall];
    while (cinfo.output_scanline < cinfo.output_height) {
        const int first = int(cinfo.output_scanline);
        const int count = std::min<int>(kMaxRowsPerCall, int(cinfo.output_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] = d->image.scanLine(first + i);
        const int done = int(jpeg_read_scanlines(&cinfo, rows, JDIMENSION(count)));
        if (cmyk)
            for (int i = 0; i < done; ++i)
                cmykToRgb32(rows[i], int(cinfo.output_width), cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    return std::move(d->image);
}

QImage read(const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(PictureTexts::tr("Cannot open the picture \"%1\": %2").arg(name, file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(PictureTexts::tr("Cannot read the picture \"%1\": %2").arg(name, file.errorString()));
    try {
        return decode(data);
    } catch (const Error& e) {
        throw Error(PictureTexts::tr("Cannot read the JPEG picture \"%1\": %2").arg(name, e.text()));
    }
}

QByteArray encode(const QImage& image, int quality)
{
    if (image.isNull())
        throw Error(PictureTexts::tr("There is no picture to save"));

    // JPEG has no transparency.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage source = grey ? image : onWhite(image);
    const J_COLOR_SPACE space = grey ? JCS_GRAYSCALE : kRgb32Space;
    const int components = grey ? 1 : 4;

    const auto c = std::make_unique<Compressor>();
    if (setjmp(c->err.jump))
        throw Error(libraryMessage(c->err));

    jpeg_compress_struct& cinfo = c->cinfo;
    jpeg_create_compress(&cinfo);
    c->created = true;
    c->dest.pub.init_destination = initDestination;
    c->dest.pub.empty_output_buffer = emptyOutputBuffer;
    c->dest.pub.term_destination = termDestination;
    cinfo.dest = &c->dest.pub;

    cinfo.image_width = JDIMENSION(source.width());
    cinfo.image_height = JDIMENSION(source.height());
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPROW rows[kMaxRowsPerCall];
    while (cinfo.next_scanline < cinfo.image_height) {
        const int first = int(cinfo.next_scanline);
        const int count = std::min<int>(kMaxRowsPerCall, int(cinfo.image_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(source.constScanLine(first + i));
        jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
    }
    jpeg_finish_compress(&cinfo);
    return std::move(c->output);
}

void write(const QImage& image, const QString& path, int quality)
{
    const QString name = QDir::toNativeSeparators(path);
    QByteArray bytes;
    try {
        bytes = encode(image, quality);
    } catch (const Error& e) {
        throw Error(PictureTexts::tr("Cannot save the picture \"%1\": %2").arg(name, e.text()));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(PictureTexts::tr("Cannot save the picture \"%1\": %2").arg(name, file.errorString()));
}

} // namespace platform::jpeg
