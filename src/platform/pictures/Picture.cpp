#include "platform/pictures/Picture.h"

#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/core/FileTexts.h"
#include "platform/core/LongWork.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/Icon.h"
#include "platform/pictures/Jpeg.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// How much of a file is read at once: a few milliseconds of reading, so
// that a picture no longer wanted stops soon.
constexpr qint64 kReadChunk = qint64(16) << 20;

QByteArray readWhole(const Picture::Opened& opened, WorkSteps* steps)
{
    QFile file;
    if (!file.open(opened.file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw Error(PictureTexts::tr("Cannot open “%1”: %2").arg(opened.path, file.errorString()));
    QByteArray data(opened.size, Qt::Uninitialized);
    qint64 at = 0;
    while (at < opened.size) {
        const qint64 n = file.read(data.data() + at, std::min(kReadChunk, opened.size - at));
        if (n <= 0)
            break;
        at += n;
        // The decoding, most of the time, has no measure: the bar shows only
        // that the work goes on.
        if (steps) {
            steps->progressed(at, 0);
            steps->checkCancelled();
        }
    }
    // The picture is the file as it was opened: one that shrank meanwhile is damaged.
    if (at != opened.size)
        throw Error(PictureTexts::tr("Cannot open “%1”: %2").arg(opened.path, file.errorString()));
    return data;
}

// A reader's sentence as the continuation of ours: "The bitmap is damaged"
// becomes "the bitmap is damaged"; "JPEG ..." stays as it is.
QString continuing(QString text)
{
    // The length test keeps text[1] in range for an empty or one-letter text.
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

Picture::Format Picture::formatOfExtension(const QString& path)
{
    // suffix() is what follows the last dot, so "a.bmp.JPG" counts as a JPEG.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return Format::Jpeg;
    if (ext == QLatin1String("bmp"))
        return Format::Bitmap;
    if (ext == QLatin1String("ico"))
        return Format::Icon;
    if (ext == QLatin1String("emf"))
        return Format::EnhancedMetafile;
    if (ext == QLatin1String("wmf"))
        return Format::WindowsMetafile;
    return Format::None;
}

Picture Picture::fromFile(const QString& path)
{
    return read(open(path));
}

Picture Picture::fromFile(const QString& path, const std::function<limits::Budget(qint64 fileBytes)>& budgetFor)
{
    return read(open(path), nullptr, budgetFor);
}

Picture::Opened Picture::open(const QString& path)
{
    Opened opened;
    opened.path = path;
    opened.format = formatOfExtension(path);
    if (opened.format == Format::None) {
        const QString ext = QFileInfo(path).suffix();
        throw Error(ext.isEmpty() ? PictureTexts::tr("Cannot open “%1”: a file without an extension is no known picture").arg(path)
                                  : PictureTexts::tr("Cannot open “%1”: “.%2” is no known picture file extension").arg(path, ext));
    }
    // Opened without waiting, so that a pipe given a picture's name does not
    // hold the window until something writes to it; only a file is read.
    opened.file.reset(::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened.file)
        throw Error(PictureTexts::tr("Cannot open “%1”: %2").arg(path, systemText(errno)));
    struct stat st {};
    if (::fstat(opened.file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Error(PictureTexts::tr("Cannot open “%1”: %2").arg(path, texts::notRegular()));
    opened.size = st.st_size;
    if (opened.size == 0)
        throw Error(PictureTexts::tr("Cannot open “%1”: the file is empty").arg(path));
    if (opened.size > limits::kMaxFileBytes)
        throw Error(PictureTexts::tr("Cannot open “%1”: the file is too large for a picture").arg(path));
    return opened;
}

Picture Picture::read(Opened file, WorkSteps* steps, const std::function<limits::Budget(qint64 fileBytes)>& budgetFor)
{
    const QString& path = file.path;
    const Format format = file.format;
    Picture picture;
    picture.source_ = readWhole(file, steps);
    file.file.reset();
    limits::Budget budget = budgetFor ? budgetFor(picture.source_.size()) : limits::Budget(picture.source_.size());
    if (steps)
        budget.setCancelFlag(steps->cancelFlag());
    try {
        switch (format) {
        case Format::Jpeg:
            picture.image_ = jpeg::decode(picture.source_, budget);
            break;
        case Format::Bitmap:
            picture.image_ = bitmap::decodeFile(picture.source_, budget);
            break;
        case Format::Icon:
            picture.image_ = icon::decodeShown(picture.source_, budget);
            break;
        case Format::EnhancedMetafile:
        case Format::WindowsMetafile: {
            picture.metafile_ = Metafile::fromData(
                picture.source_, format == Format::EnhancedMetafile ? Metafile::Kind::Enhanced : Metafile::Kind::Windows);
            bool exact = true;
            picture.image_ = picture.metafile_->render(budget, &exact);
            picture.dependsOnSurface_ = !exact;
            break;
        }
        case Format::None:
            break;
        }
    } catch (const limits::Cancelled&) {
        throw;
    } catch (const limits::Refusal& e) {
        throw limits::Refusal(PictureTexts::tr("Cannot open “%1”: %2").arg(path, e.text()));
    } catch (const Error& e) {
        throw Error(PictureTexts::tr("Cannot open “%1”: %2").arg(path, continuing(e.text())));
    }
    if (picture.image_.isNull())
        throw Error(PictureTexts::tr("Cannot open “%1”: the picture cannot be read").arg(path));
    picture.format_ = format;
    picture.fileName_ = path;
    return picture;
}

QImage Picture::onSurface(const QColor& surface, const QRect& part) const
{
    if (metafile_ && dependsOnSurface_)
        return metafile_->render(surface, part);
    // The result has the clipped size: for a 100 × 100 picture, a 20 × 20 part at (90, 90) gives
    // 10 × 10.
    const QRect shown = part & image_.rect();
    QImage out(shown.size(), QImage::Format_RGB32);
    if (out.isNull())
        throw Error(PictureTexts::tr("There is not enough memory to show the picture"));
    out.fill(surface.rgb());
    QPainter painter(&out);
    painter.drawImage(QPoint(0, 0), image_, shown);
    return out;
}

// The new picture is complete before the assignment, so a throw leaves the current one untouched.
void Picture::loadFromFile(const QString& path)
{
    *this = fromFile(path);
}

QByteArray Picture::encode(Format format) const
{
    // Returning the bytes as read avoids a second lossy JPEG compression and keeps a metafile's
    // records.
    if (format == format_ && !source_.isEmpty())
        return source_;
    switch (format) {
    case Format::Jpeg:
        return jpeg::encode(image_);
    case Format::Bitmap:
        // A metafile becomes a bitmap drawn on white; an icon keeps its transparency.
        return bitmap::encodeFile(metafile_ ? onWhite(image_) : image_);
    case Format::Icon:
        return icon::encode({image_});
    case Format::EnhancedMetafile:
        // Only the pixels go in: an enhanced metafile saved as ".wmf", or the reverse, becomes one
        // bitmap and loses its drawing records.
        return enhancedMetafileWithBitmap(image_);
    case Format::WindowsMetafile:
        return windowsMetafileWithBitmap(image_);
    case Format::None:
        break;
    }
    return {};
}

void Picture::saveToFile(const QString& path) const
{
    if (isEmpty())
        return;
    Format format = formatOfExtension(path);
    if (format == Format::None)
        format = format_;
    const QByteArray bytes = encode(format);
    // Never written in place: where no new file can be made beside the old
    // one, or the old one's owner, attributes or other names cannot be kept,
    // the save is refused and the old file stays as it was.
    std::optional<Replacement> file;
    try {
        file.emplace(findDestination(nativeName(path)), 0666);
    } catch (const Refusal& refusal) {
        throw Error(PictureTexts::tr("Cannot create the file “%1”: %2").arg(path, refusal.reason()));
    }
    try {
        if (const int error = writeAll(file->fd(), bytes.constData(), std::size_t(bytes.size())))
            throw Refusal(systemText(error));
        file->commit();
    } catch (const Refusal& refusal) {
        throw Error(PictureTexts::tr("Cannot write the file “%1”: %2").arg(path, refusal.reason()));
    }
}

} // namespace platform
