#include "platform/pictures/PictureDialogs.h"

#include "platform/core/Error.h"
#include "platform/core/FileDialog.h"
#include "platform/core/Names.h"
#include "platform/core/Window.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureTexts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QPromise>
#include <QThreadPool>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

#include <sys/stat.h>

namespace platform {

namespace {

constexpr int kPreviewSide = 160;

// What a preview shows: the picture scaled into its square and its size,
// or a word in place of both.
struct Shown {
    QImage picture;
    QString size;
};

// Reads a file for the preview, within the preview's smaller limits; gives
// up at its next step once `cancelled` is set.
Shown previewOf(const QString& path, qint64 fileBytes, const std::shared_ptr<std::atomic<bool>>& cancelled)
{
    if (fileBytes > limits::kMaxPreviewFileBytes)
        return {{}, limits::text::noPreview()};
    try {
        const Picture picture = Picture::fromFile(path, [&](qint64 bytes) {
            limits::Budget budget(bytes, limits::kMaxPreviewPictureBytes);
            budget.setCancelFlag(cancelled);
            return budget;
        });
        QImage shown = picture.image();
        if (shown.width() > kPreviewSide || shown.height() > kPreviewSide)
            shown = shown.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return {shown, QStringLiteral("%1 × %2").arg(picture.size().width()).arg(picture.size().height())};
    } catch (const limits::Cancelled&) {
        return {};
    } catch (const limits::Refusal&) {
        return {{}, limits::text::noPreview()};
    } catch (const Error&) {
        return {{}, PictureTexts::tr("(not a picture)")};
    } catch (const std::bad_alloc&) {
        return {{}, limits::text::noPreview()};
    }
}

// The pool the previews are read in: one at a time, so that files passed
// over quickly never hold memory together.
QThreadPool* previewPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

// The preview pane beside the file list: the picture scaled into a square
// and its size in pixels underneath. The file is read away from the
// dialog's thread, so the dialog answers while it is read; moving the
// selection gives up the reading of the file it leaves.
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
        watcher_ = new QFutureWatcher<Shown>(this);
        watcher_->setObjectName(QStringLiteral("previewReading"));
        connect(watcher_, &QFutureWatcherBase::finished, this, [this] {
            if (watcher_->future().resultCount() > 0)
                showResult(watcher_->result());
        });
    }
    ~Preview() override { giveUp(); }

    void show(const QString& path)
    {
        giveUp();
        picture_->clear();
        size_->clear();
        struct stat st {};
        if (::stat(nativeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)
            || Picture::formatOfExtension(path) == Picture::Format::None)
            return;
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        cancelled_ = cancelled;
        auto promise = std::make_shared<QPromise<Shown>>();
        watcher_->setFuture(promise->future());
        promise->start();
        const qint64 bytes = qint64(st.st_size);
        previewPool()->start([promise, path, bytes, cancelled] {
            if (!cancelled->load())
                promise->addResult(previewOf(path, bytes, cancelled));
            promise->finish();
        });
    }

private:
    // Stops the reading of the file the selection leaves, and drops its
    // result if it is read already and waits to be shown.
    void giveUp()
    {
        if (cancelled_)
            cancelled_->store(true);
        cancelled_.reset();
        watcher_->setFuture(QFuture<Shown>());
    }

    void showResult(const Shown& shown)
    {
        if (!shown.picture.isNull())
            picture_->setPixmap(QPixmap::fromImage(shown.picture));
        size_->setText(shown.size);
    }

    QLabel* picture_;
    QLabel* size_;
    QFutureWatcher<Shown>* watcher_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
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
    FileDialog dialog(window_, save_ ? FileDialog::Purpose::Save : FileDialog::Purpose::Open);
    readInLanguageDirection(&dialog);
    dialog.setObjectName(objectName());
    dialog.setNameFilters(nameFilters());
    if (!fileName_.isEmpty())
        dialog.selectPath(fileName_);

    auto* preview = new Preview(&dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) { preview->show(path); });
    // The box of file types takes the width of its longest filter ("All
    // pictures" names six extensions), and the dialog grows to hold it
    // beside the preview.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dialog.resize(dialog.sizeHint().expandedTo(dialog.size()));

    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return false;
    fileName_ = dialog.chosenPath();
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
