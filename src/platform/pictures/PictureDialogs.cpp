#include "platform/pictures/PictureDialogs.h"

#include "platform/core/Error.h"
#include "platform/core/FileDialog.h"
#include "platform/core/Names.h"
#include "platform/core/Window.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureTexts.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPromise>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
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

// The file list's dates in the dialog's language. Qt's file model writes
// them in the system's locale, an English date in the C locale that most
// sessions run in ("4 Jan 2026 07:44:42"), which a list read right to left
// lays out as "Jan 2…7:44:42 4": the day at the far end, the middle cut.
// In Arabic they are numeric, as Arabic writes them short: the day, the
// month and the year, each of the first two followed by a right-to-left
// mark so that from the right they read in that order, then the time with
// its ص or م. The digits are those of the dialog's sizes.
QString arabicDate(const QDateTime& when)
{
    const QLocale arabic(QLocale::Arabic);
    const QDate d = when.date();
    const QTime t = when.time();
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1\u200F/%2\u200F/%3 %4:%5 %6")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(hour)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? arabic.amText() : arabic.pmText());
}

// The width of the widest such date.
int widestArabicDate(const QFontMetrics& m)
{
    int widest = 0;
    for (const QTime& t : {QTime(10, 59), QTime(22, 59)})
        widest = std::max(widest, m.horizontalAdvance(arabicDate(QDateTime(QDate(2000, 12, 28), t))));
    return widest;
}

class DateColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The list shows the file model through the dialog's proxies.
        QModelIndex file = index;
        while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(file.model()))
            file = proxy->mapToSource(file);
        if (const auto* files = qobject_cast<const QFileSystemModel*>(file.model()))
            option->text = arabicDate(files->lastModified(file));
    }
};

// The column of dates of the dialog's detailed list, where the dialog reads
// right to left: each date whole and in the order it reads.
void giveDatesInArabic(QFileDialog& dialog)
{
    static constexpr int kNameColumn = 0;
    static constexpr int kDateColumn = 3;
    static constexpr int kNarrowestNames = 120;
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || dialog.layoutDirection() != Qt::RightToLeft)
        return;
    list->setItemDelegateForColumn(kDateColumn, new DateColumn(list));
    // On show, after the dialog has put back the widths the learner left
    // its columns at last time.
    whenFirstShown(&dialog, [list] {
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 8;
        const int wanted = widestArabicDate(list->fontMetrics()) + margins;
        QHeaderView* columns = list->header();
        if (columns->sectionSize(kDateColumn) < wanted)
            columns->resizeSection(kDateColumn, wanted);
        // The names give up the room the columns lack, so that the dates are
        // not pushed out of sight behind a scroll bar.
        const int over = columns->length() - list->maximumViewportSize().width();
        if (over > 0)
            columns->resizeSection(kNameColumn, std::max(kNarrowestNames, columns->sectionSize(kNameColumn) - over));
    });
}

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
    giveDatesInArabic(dialog);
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
