// Damaged and hostile picture files opened in the image exercise and shown
// in its open dialog's preview: each gives one error box (or its picture),
// leaves the picture and the caption as they were, stays within its budget
// of memory, and the window goes on working.
#include "Modal.h"
#include "TestApp.h"
#include "pictures/HostilePictures.h"

#include "platform/pictures/Jpeg.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

constexpr qint64 kMemoryLimitKiB = 200 * 1024;

// The sanitizers' own bookkeeping grows with what the program allocates
// (Qt's painting through a clip of 200,000 rectangles: 300 MiB more).
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSanitizerFactor = 1.5;
constexpr qint64 kSanitizerKiB = 384 * 1024;
#else
constexpr double kSanitizerFactor = 1;
constexpr qint64 kSanitizerKiB = 0;
#endif

namespace text = platform::limits::text;

// A refusal's reason as far as its first number, which names the limit.
QString reasonOf(const QString& text) { return text.left(text.indexOf(QLatin1Char('%'))).trimmed(); }

QWidget* form(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// The peak of the resident memory so far (VmHWM), in KiB.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Resets the peak, so that each file is measured on its own.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QImage sample()
{
    QImage image(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 40, 200));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A JPEG whose frame header says 65535 × 65535.
QByteArray hugeJpeg()
{
    QByteArray bytes = platform::jpeg::encode(sample());
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof >= 0) {
        // marker, length (2), precision (1), height (2), width (2)
        bytes[sof + 5] = char(0xFF);
        bytes[sof + 6] = char(0xFF);
        bytes[sof + 7] = char(0xFF);
        bytes[sof + 8] = char(0xFF);
    }
    return bytes;
}

} // namespace

class BadPicturesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWidget* w = nullptr;
    QWidget* image = nullptr;
    QString good;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Opens a file as the learner does: "فتح ", the name typed into the dialog, Open.
    QList<testsupport::Modal> open(const QString& path)
    {
        return testsupport::withModals(
            [&] { QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); },
            [&](QWidget* m) {
                if (auto* d = qobject_cast<QFileDialog*>(m)) {
                    testsupport::chooseFile(d, path);
                } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
                    box->accept();
                } else {
                    testsupport::reject(m);
                }
            });
    }

    QImage shown() const { return image->grab().toImage(); }

    // What the open dialog's preview says (the picture's size, or why it
    // shows none) once it has read the last of the files, selected one
    // after another.
    // With `readEach`, each file's reading ends before the next is selected,
    // its result still waiting to be shown.
    QString previewAfterSelecting(const QStringList& paths, bool readEach = false)
    {
        QString said;
        testsupport::withModals(
            [&] { QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); },
            [&](QWidget* m) {
                auto* d = qobject_cast<QFileDialog*>(m);
                if (!d) {
                    testsupport::reject(m);
                    return;
                }
                auto* reading = d->findChild<QFutureWatcherBase*>(QStringLiteral("previewReading"));
                for (const QString& path : paths) {
                    emit d->currentChanged(path);
                    if (readEach && reading)
                        reading->waitForFinished();
                }
                if (reading)
                    reading->waitForFinished();
                QCoreApplication::processEvents();
                if (auto* size = d->findChild<QLabel*>(QStringLiteral("previewSize")))
                    said = size->text();
                d->reject();
            });
        return said;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        w = form("Form4");
        QVERIFY(w);
        image = w->findChild<QWidget*>(QStringLiteral("Image1"));
        QVERIFY(image);
        w->show();
        good = write(QStringLiteral("good.bmp"), encoded(sample(), "BMP"));
        QVERIFY(!good.isEmpty());
        const QList<testsupport::Modal> seen = open(good);
        QCOMPARE(seen.size(), 1); // the dialog alone
        QCOMPARE(w->windowTitle(), good);
    }

    void badFileGivesOneErrorBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");

        const QByteArray jpeg = platform::jpeg::encode(sample());
        const QByteArray bitmap = encoded(sample(), "BMP");
        const QByteArray icon = encoded(sample(), "ICO");
        const QByteArray emf = hostile::enhancedMetafile(40, 30, {});
        const QByteArray wmf = hostile::windowsMetafile({}, 0, 0, 0, 40, 30);
        const QByteArray text = QByteArray("this is no picture, just words\n").repeated(8);
        const struct {
            const char* extension;
            QByteArray whole;
            QByteArray huge;
        } formats[] = {
            {"jpg", jpeg, hugeJpeg()},
            {"bmp", bitmap, hostile::bitmapFile(65535, 65535)},
            // The one picture's header counts its mask's rows too.
            {"ico", icon, hostile::iconOf(1, hostile::dibHeader(65535, 2 * 65535, 24, 0, 0))},
            {"emf", emf, hostile::enhancedMetafile(65535, 65535, {})},
            {"wmf", wmf, hostile::windowsMetafile({}, 0, -32768, -32768, 32767, 32767)},
        };
        for (const auto& f : formats) {
            const QString ext = QString::fromLatin1(f.extension);
            QTest::addRow("%s empty", f.extension) << QStringLiteral("empty.") + ext << QByteArray();
            QTest::addRow("%s truncated", f.extension)
                << QStringLiteral("truncated.") + ext << f.whole.left(f.whole.size() / 2);
            QTest::addRow("%s holding text", f.extension) << QStringLiteral("text.") + ext << text;
            QTest::addRow("%s holding another format", f.extension)
                << QStringLiteral("other.") + ext << (ext == QLatin1String("bmp") ? jpeg : bitmap);
            QTest::addRow("%s of 65535 x 65535", f.extension) << QStringLiteral("huge.") + ext << f.huge;
        }
    }
    void badFileGivesOneErrorBox()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = write(name, content);
        QVERIFY(!path.isEmpty());
        const QImage before = shown();
        const QString caption = w->windowTitle();

        resetPeak();
        const qint64 start = peakResidentKiB();
        const QList<testsupport::Modal> seen = open(path);
        const qint64 peak = peakResidentKiB();

        QCOMPARE(seen.size(), 2); // the dialog, then the error box
        QCOMPARE(seen[1].objectName, QStringLiteral("ErrorBox"));
        QVERIFY(!seen[1].text.trimmed().isEmpty());
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(shown(), before);
        QVERIFY2(peak - start < kMemoryLimitKiB,
                 qPrintable(QStringLiteral("the peak of memory rose by %1 KiB").arg(peak - start)));
    }

    // Pictures that once held the program up while they opened; they open.
    void unusualPictureOpens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("line with a pen far wider than the picture") << QStringLiteral("wide-pen.wmf");
    }
    void unusualPictureOpens()
    {
        QFETCH(QString, file);
        const QString path = QStringLiteral(TEST_DATA_DIR "/pictures/") + file;
        const QList<testsupport::Modal> seen = open(path);
        QCOMPARE(seen.size(), 1); // the dialog alone
        QCOMPARE(w->windowTitle(), path);
    }

    // Files that ask for far more than their size, made here byte by byte:
    // each fault found in the readers, and each format declaring the
    // largest picture it can. Opened in the window, each stays within its
    // budget and is either refused by name (the file and the limit, no
    // "damaged") or shown; its preview stays within the same budget.
    void hostileFileEndsWithinItsBudget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal"); // empty: the file opens
        QTest::addColumn<QString>("preview");
        QTest::addColumn<qint64>("budgetMiB"); // the most the peak of memory may rise

        const QString noPreview = text::noPreview();
        const QString tooLarge = reasonOf(text::pictureTooLarge());
        // Refused from what the file declares: the file and a little.
        constexpr qint64 kSmall = 64;
        // One 8192 × 8192 bitmap decoded at a time (a second copy would be 256 MiB more).
        constexpr qint64 kOneBitmap = 256 + kSmall;
        // The states kept before the limit of working memory for 32 MB (16 MiB
        // and four times the file), and the file.
        constexpr qint64 kStates = 144 + 32 + kSmall;
        // A progressive 13312 × 13312 JPEG's coefficients, two bytes a sample.
        constexpr qint64 kCoefficients = 338 + kSmall;
        const struct {
            const char* name;
            QString refusal;
            QString preview;
            qint64 budgetMiB;
        } expected[] = {
            {"icon-65535-entries.ico", reasonOf(text::tooManyIconPictures()), noPreview, kSmall},
            {"icon-png-2g-square.ico", tooLarge, noPreview, kSmall},
            {"emf-rle-16384-square.emf", text::picturesTooLarge(), noPreview, kSmall},
            {"emf-rle-16384-square-20-times.emf", text::picturesTooLarge(), noPreview, kSmall},
            {"emf-rle-8192-square-20-times.emf", text::picturesTooLarge(), noPreview, kOneBitmap},
            {"emf-rle-8192-square-mirrored.emf", {}, noPreview, kOneBitmap},
            {"emf-32mb-saved-states.emf", reasonOf(text::tooMuchMemory()), noPreview, kStates},
            {"wmf-32mb-saved-states.wmf", reasonOf(text::tooMuchMemory()), noPreview, kStates},
            {"emf-region-200k-rects-painted.emf", {}, QStringLiteral("1024 × 1024"), kSmall},
            {"emf-region-200k-rects-unsorted-painted.emf", {}, QStringLiteral("1024 × 1024"), kSmall},
            {"emf-region-200k-rects-clip.emf", {}, QStringLiteral("1024 × 1024"), kSmall},
            {"emf-polygon-5-million-points.emf", reasonOf(text::tooMuchMemory()), noPreview, kSmall},
            {"wmf-polygon-10000-random-points.wmf", reasonOf(text::tooMuchWork()), noPreview, kSmall},
            {"wmf-polygon-5000-points-far-off-the-picture.wmf", {}, QStringLiteral("1000 × 1000"), kSmall},
            {"wmf-65535-objects.wmf", {}, QStringLiteral("100 × 100"), kSmall},
            {"wmf-object-churn.wmf", {}, QStringLiteral("100 × 100"), kSmall},
            {"jpeg-progressive-100-scans.jpg", reasonOf(text::tooManyScans()), noPreview, kCoefficients},
            {"jpeg-16000-square-a-scan-for-each-colour.jpg", tooLarge, noPreview, kSmall},
            {"jpeg-65535-square.jpg", tooLarge, noPreview, kSmall},
            {"bmp-2g-square.bmp", tooLarge, noPreview, kSmall},
            {"emf-2g-square.emf", tooLarge, noPreview, kSmall},
            {"wmf-65535-inches-square.wmf", tooLarge, noPreview, kSmall},
        };
        const QList<hostile::File> files = hostile::files();
        QCOMPARE(files.size(), qsizetype(std::size(expected)));
        for (const auto& e : expected) {
            const auto file = std::find_if(files.begin(), files.end(), [&](const hostile::File& f) {
                return qstrcmp(f.name, e.name) == 0;
            });
            QVERIFY2(file != files.end(), e.name);
            QTest::newRow(e.name) << QString::fromLatin1(e.name) << file->bytes << e.refusal << e.preview << e.budgetMiB;
        }
    }
    void hostileFileEndsWithinItsBudget()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        QFETCH(QString, preview);
        QFETCH(qint64, budgetMiB);
        const QString path = write(name, content);
        QVERIFY(!path.isEmpty());
        content.clear();
        const qint64 budgetKiB = qint64(budgetMiB * 1024 * kSanitizerFactor) + kSanitizerKiB;

        // Opened in the window.
        const QImage before = shown();
        const QString caption = w->windowTitle();
        bool busyAtTheBox = true;
        resetPeak();
        qint64 start = peakResidentKiB();
        const QList<testsupport::Modal> seen = testsupport::withModals(
            [&] { QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); },
            [&](QWidget* m) {
                if (auto* d = qobject_cast<QFileDialog*>(m)) {
                    testsupport::chooseFile(d, path);
                } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
                    busyAtTheBox = QApplication::overrideCursor() != nullptr;
                    box->accept();
                }
            });
        const qint64 opened = peakResidentKiB() - start;
        QVERIFY2(opened < budgetKiB, qPrintable(QStringLiteral("opening took %1 KiB more at its peak").arg(opened)));
        if (refusal.isEmpty()) {
            QCOMPARE(seen.size(), 1); // the dialog alone
            QCOMPARE(w->windowTitle(), path);
            QCOMPARE(w->findChild<platform::ImageControl*>()->picture().fileName(), path);
        } else {
            QCOMPARE(seen.size(), 2); // the dialog, then the error box
            QCOMPARE(seen[1].objectName, QStringLiteral("ErrorBox"));
            QVERIFY2(seen[1].text.contains(path) && seen[1].text.contains(refusal), qPrintable(seen[1].text));
            // Never the damaged file's text, in the language the program speaks.
            // ("is damaged" in English: the words between the format's name and the detail.)
            const QString damaged = platform::PictureTexts::tr("The %1 is damaged (%2)");
            const qsizetype from = damaged.indexOf(QLatin1String("%1")) + 2;
            const QString words = damaged.mid(from, damaged.indexOf(QLatin1String("(%2)")) - from).trimmed();
            QVERIFY(!words.isEmpty());
            QVERIFY2(!seen[1].text.contains(words), qPrintable(seen[1].text));
            QVERIFY(!busyAtTheBox);
            QCOMPARE(w->windowTitle(), caption);
            QCOMPARE(shown(), before);
        }

        // Shown in the open dialog's preview.
        resetPeak();
        start = peakResidentKiB();
        const QString previewed = previewAfterSelecting({path});
        const qint64 previewPeak = peakResidentKiB() - start;
        QCOMPARE(previewed, preview);
        QVERIFY2(previewPeak < budgetKiB, qPrintable(QStringLiteral("the preview took %1 KiB more at its peak").arg(previewPeak)));
        QFile::remove(path);
    }

    // The preview follows the selection: a file it was still reading when
    // the selection moved on never takes the place of the one selected now.
    void previewShowsTheFileSelectedLast()
    {
        const QString slow = write(QStringLiteral("slow.wmf"), hostile::windowsRandomPolygon(5000, 32767));
        const QString quick = write(QStringLiteral("quick.bmp"), encoded(sample(), "BMP"));
        QCOMPARE(previewAfterSelecting({slow, quick}), QStringLiteral("8 × 6"));
        // A picture read, then a file that is no picture or a folder: nothing is shown.
        const QString words = write(QStringLiteral("words.txt"), QByteArrayLiteral("words"));
        QCOMPARE(previewAfterSelecting({quick, words}, true), QString());
        QCOMPARE(previewAfterSelecting({quick, dir.path()}, true), QString());
    }

    // After all of them the window still opens a good picture.
    void goodFileOpensAfterwards()
    {
        const QString other = write(QStringLiteral("other-good.jpg"), platform::jpeg::encode(sample().mirrored()));
        const QImage before = shown();
        QCOMPARE(open(other).size(), 1);
        QCOMPARE(w->windowTitle(), other);
        QVERIFY(shown() != before);
    }
};

TUTOR_TEST_MAIN(BadPicturesTest)
#include "tst_badpictures.moc"
