#pragma once
#include "platform/core/Fd.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

class WorkSteps;

// A picture that knows its own format: JPEG, bitmap, icon or one of the two
// Windows metafile kinds. It loads by the file name's extension and saves in
// the format the extension names.
class Picture {
public:
    enum class Format { None, Jpeg, Bitmap, Icon, EnhancedMetafile, WindowsMetafile };

    bool isEmpty() const { return format_ == Format::None; }
    Format format() const { return format_; }
    // The picture's own size in pixels.
    QSize size() const { return image_.size(); }
    // What the picture shows, at its own size: the decoded pixels, the icon's
    // shown picture or the rendered metafile (transparent where it draws
    // nothing and where its bitmaps' masks let the ground show through).
    const QImage& image() const { return image_; }
    // Whether image() laid on a surface is what the picture shows on it. Not
    // so for a metafile whose raster operations mix its colours with the
    // surface's beyond what transparency holds (a pen inverting the empty
    // ground): onSurface() plays that one onto the surface itself.
    bool dependsOnSurface() const { return dependsOnSurface_; }
    // The part `part` of the picture (in its own pixels) as shown on an
    // opaque surface of the colour `surface`: a metafile played onto the
    // surface, as the platform plays one onto a window; any other picture
    // laid on it. Throws platform::Error when there is no memory for it.
    QImage onSurface(const QColor& surface, const QRect& part) const;
    // The file the picture was loaded from (empty for none).
    const QString& fileName() const { return fileName_; }

    // Reads the file in the format its extension names. Throws platform::Error
    // (this picture unchanged) when the extension names no picture format, the
    // file cannot be read, its content is not of that format, is damaged,
    // truncated or empty, and limits::Refusal (naming the file and the limit)
    // when it asks for more than the limits allow: more than 1 GiB of
    // pixels, too much memory or work to draw.
    void loadFromFile(const QString& path);
    // Writes the picture in the format the extension names; a name without a
    // picture extension gets the picture's own format. An empty picture
    // writes nothing. Throws platform::Error when the file cannot be written;
    // an existing file is replaced only once the new one is complete.
    void saveToFile(const QString& path) const;

    // The format an extension names ("jpg", "jpeg", "bmp", "ico", "emf", "wmf";
    // any letter case), Format::None for any other.
    static Format formatOfExtension(const QString& path);
    // Reads a picture file; the static form of loadFromFile.
    static Picture fromFile(const QString& path);
    // The same within a budget of the caller's, made for the file's size.
    static Picture fromFile(const QString& path, const std::function<limits::Budget(qint64 fileBytes)>& budgetFor);

    // fromFile in two halves, for a picture read on a worker thread. The
    // file is opened where its name is given (a relative name resolves
    // against the current folder of then), its extension and kind checked,
    // throwing as fromFile does.
    struct Opened {
        QString path;
        Format format = Format::None;
        Fd file;
        qint64 size = 0;
    };
    static Opened open(const QString& path);
    // Reads and decodes it, throwing as fromFile does. With `steps`, it tells
    // how far the reading has come and stops at its next step once the
    // picture is no longer wanted.
    static Picture read(Opened file, WorkSteps* steps = nullptr,
                        const std::function<limits::Budget(qint64 fileBytes)>& budgetFor = {});
    // The bytes of the picture in a format.
    QByteArray encode(Format format) const;

private:
    Format format_ = Format::None;
    QImage image_;
    std::optional<Metafile> metafile_; // a metafile's records
    QByteArray source_;                // the bytes read, written back as they were
    QString fileName_;
    bool dependsOnSurface_ = false;
};

} // namespace platform
