// Damaged and hostile picture files opened in the image exercise: each gives
// one error box, leaves the picture and the caption as they were, takes no
// great amount of memory, and the window goes on working.
#include "Modal.h"
#include "TestApp.h"

#include "platform/pictures/Jpeg.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

constexpr qint64 kMemoryLimitKiB = 200 * 1024;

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

QByteArray le16(quint16 v)
{
    QByteArray b(2, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

// A bitmap header for a picture of the given size, with no pixels after it.
QByteArray bitmapInfoHeader(qint32 width, qint32 height)
{
    return le32(40) + le32(quint32(width)) + le32(quint32(height)) + le16(1) + le16(24) + le32(0) + le32(0)
        + le32(2835) + le32(2835) + le32(0) + le32(0);
}

QByteArray bitmapFile(qint32 width, qint32 height)
{
    return QByteArray("BM") + le32(14 + 40) + le32(0) + le32(14 + 40) + bitmapInfoHeader(width, height);
}

// An icon whose one image is a bitmap of the given size (height doubled for the mask).
QByteArray iconFile(qint32 width, qint32 height)
{
    const QByteArray image = bitmapInfoHeader(width, 2 * height);
    return le16(0) + le16(1) + le16(1) + QByteArray(1, char(0)) + QByteArray(1, char(0)) + QByteArray(2, char(0))
        + le16(1) + le16(24) + le32(quint32(image.size())) + le32(6 + 16) + image;
}

// An enhanced metafile: its header record (frame and bounds in the given size)
// and the end record.
QByteArray enhancedMetafile(qint32 width, qint32 height)
{
    QByteArray header = le32(1) + le32(88);                                          // EMR_HEADER, size
    header += le32(0) + le32(0) + le32(quint32(width - 1)) + le32(quint32(height - 1)); // bounds (pixels)
    header += le32(0) + le32(0) + le32(quint32(width * 26)) + le32(quint32(height * 26)); // frame (0.01 mm)
    header += le32(0x464D4520) + le32(0x10000) + le32(88 + 20) + le32(2) + le16(1) + le16(0); // " EMF", version, bytes, records, handles, reserved
    header += le32(0) + le32(0) + le32(0);                                           // description, palette
    header += le32(1024) + le32(768) + le32(320) + le32(240);                        // device (pixels, mm)
    QByteArray end = le32(14) + le32(20) + le32(0) + le32(16) + le32(20);            // EMR_EOF
    return header + end;
}

// A placeable Windows metafile: the placeable header with its box (signed
// 16-bit corners, so the widest box runs from -32768 to 32767) and checksum,
// the metafile header and the end record.
QByteArray windowsMetafile(int width, int height)
{
    const qint16 left = qint16(width > 32767 ? -32768 : 0);
    const qint16 top = qint16(height > 32767 ? -32768 : 0);
    QByteArray placeable = le32(0x9AC6CDD7) + le16(0) + le16(quint16(left)) + le16(quint16(top))
        + le16(quint16(left + width)) + le16(quint16(top + height)) + le16(96) + le32(0);
    quint16 sum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        sum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    placeable += le16(sum);
    const QByteArray records = le32(3) + le16(0); // META_EOF
    const QByteArray header = le16(1) + le16(9) + le16(0x300) + le32(quint32((18 + records.size()) / 2)) + le16(0)
        + le32(3) + le16(0);
    return placeable + header + records;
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
        const QByteArray emf = enhancedMetafile(40, 30);
        const QByteArray wmf = windowsMetafile(40, 30);
        const QByteArray text = QByteArray("this is no picture, just words\n").repeated(8);
        const struct {
            const char* extension;
            QByteArray whole;
            QByteArray huge;
        } formats[] = {
            {"jpg", jpeg, hugeJpeg()},
            {"bmp", bitmap, bitmapFile(65535, 65535)},
            {"ico", icon, iconFile(65535, 65535)},
            {"emf", emf, enhancedMetafile(65535, 65535)},
            {"wmf", wmf, windowsMetafile(65535, 65535)},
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
