#include "platform/pictures/PictureDialogs.h"

#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int kPreviewSide = 160;
// Larger files are not decoded just to preview them.
constexpr qint64 kMaxPreviewFileBytes = qint64(64) << 20;

// The preview pane beside the file list: the picture scaled into a square
// and its size in pixels underneath.
class Preview : public QWidget {
public:
    explicit Preview(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("preview"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("previewPicture"));
        picture_->setFixedSize(kPreviewSide, kPreviewSide);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setFrameShape(QFrame::StyledPanel);
        size_ = new QLabel(this);
        size_->setObjectName(QStringLiteral("previewSize"));
        size_->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture_);
        layout->addWidget(size_);
        layout->addStretch();
    }

    void show(const QString& path)
    {
        picture_->clear();
        size_->clear();
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kMaxPreviewFileBytes || Picture::formatOfExtension(path) == Picture::Format::None)
            return;
        try {
            const Picture picture = Picture::fromFile(path);
            QImage shown = picture.image();
            if (shown.width() > kPreviewSide || shown.height() > kPreviewSide)
                shown = shown.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            picture_->setPixmap(QPixmap::fromImage(shown));
            size_->setText(QStringLiteral("%1 × %2").arg(picture.size().width()).arg(picture.size().height()));
        } catch (const Error&) {
            size_->setText(PictureTexts::tr("(not a picture)"));
        }
    }

private:
    QLabel* picture_;
    QLabel* size_;
};

} // namespace

PictureDialog::PictureDialog(QWidget* parent, const QString& name, bool save)
    : QObject(parent), window_(parent), save_(save)
{
    setObjectName(name);
}

QStringList PictureDialog::nameFilters()
{
    return {
        PictureTexts::tr("All pictures (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"),
        PictureTexts::tr("JPEG image (*.jpg *.jpeg)"),
        PictureTexts::tr("Bitmap (*.bmp)"),
        PictureTexts::tr("Icon (*.ico)"),
        PictureTexts::tr("Enhanced metafile (*.emf)"),
        PictureTexts::tr("Metafile (*.wmf)"),
    };
}

bool PictureDialog::execute()
{
    QFileDialog dialog(window_);
    readInLanguageDirection(&dialog);
    dialog.setObjectName(objectName());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters());
    if (!fileName_.isEmpty())
        dialog.selectFile(fileName_);

    auto* preview = new Preview(&dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) { preview->show(path); });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = dialog.selectedFiles().first();
    return true;
}

SaveResult saveByRule(const ImageControl& image, SavePictureDialog& dialog)
{
    if (image.picture().isEmpty())
        return SaveResult::NoPicture;
    if (!dialog.fileName().isEmpty())
        image.saveToFile(dialog.fileName());
    else if (dialog.execute())
        image.saveToFile(dialog.fileName());
    else
        image.saveToFile(image.picture().fileName());
    return SaveResult::Saved;
}

SaveResult saveAs(const ImageControl& image, SavePictureDialog& dialog)
{
    if (image.picture().isEmpty())
        return SaveResult::NoPicture;
    if (!dialog.execute())
        return SaveResult::Cancelled;
    image.saveToFile(dialog.fileName());
    return SaveResult::Saved;
}

} // namespace platform
