/*
 * Checks how DOS attribute words are read from and written to files, where part of the word lives
 * in an extended attribute in Samba's layout and the read-only bit of a file is tied to its write
 * permission. Hand-laid byte values go through the decoder and encoder directly, and also onto
 * real files through raw system calls, so the code under test is compared with bytes it did not
 * produce itself. Tests that need a file make it in a temporary folder that is replaced before
 * each test and each data row. The folder must be on a file system that accepts the extended
 * attribute, or the raw writes fail.
 */
#include <QTest>

#include "platform/files/FileAttributes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace attributes = platform::attributes;

namespace {

// Values laid out by hand as Samba writes them: a zero-ended hex text, the
// version, the version again, then the fields, each aligned to its size
// (to 4 at most) from the start of the value.
QByteArray bytes(const char* hex)
{
    // The spaces serve the reader alone: "0400 0400" gives the four bytes 04 00 04 00, the
    // little-endian number 4 twice.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Version 4: empty text, attrib 0x26, valid flags attrib and create time.
const char* const kVersion4 = "0000 0400 0400 0000 11000000 26000000 0000000000000000 0040b2e3c3d1d901";
// Version 3 after the text "0x20": one byte of padding, then the fields.
const char* const kVersion3 = "3078323000 00 0300 0300 0000 11000000 20000000 00000000 0000000000000000 "
                              "0000000000000000 0040b2e3c3d1d901 0000000000000000";
// Version 2 after "0x6": flags, attrib 0x06, the sizes and the times, an empty name.
const char* const kVersion2 = "30783600 0200 0200 00000000 06000000 00000000 0000000000000000 "
                              "0000000000000000 0040b2e3c3d1d901 0000000000000000 0000000000000000 00";
// Version 1 after "0x2": attrib 0x02 first.
const char* const kVersion1 = "30783200 0100 0100 02000000 00000000 0000000000000000 0000000000000000 "
                              "0040b2e3c3d1d901 0000000000000000";
// A version this program does not know.
const char* const kVersion5 = "0000 0500 0500 0000 11000000 22000000 0040b2e3c3d1d901";

// The value whose bytes, lowest first, are 00 40 b2 e3 c3 d1 d9 01, as they stand in the texts
// above.
constexpr quint64 kCreateTime = 0x01d9d1c3e3b24000ull;

// An empty result covers a missing attribute as well as a failed read, and a value longer than the
// 256-byte buffer is a failed read too.
QByteArray readRaw(const QString& path)
{
    QByteArray buffer(256, '\0');
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), attributes::kXattrName, buffer.data(), 256);
    return n < 0 ? QByteArray() : buffer.left(int(n));
}

// Flags of 0 create the attribute or replace one that is there. When the write fails, the check
// marks the running test as failed but returns from this helper, not from the test.
void writeRaw(const QString& path, const QByteArray& value)
{
    QCOMPARE(::setxattr(QFile::encodeName(path).constData(), attributes::kXattrName, value.constData(),
                        size_t(value.size()), 0),
             0);
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type and the set-id and sticky bits, so the result compares directly
    // with octal modes such as 0644.
    return st.st_mode & 0777;
}

} // namespace

class FileAttributesTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void decodesSambaValues_data();
    void decodesSambaValues();
    void encodesVersionFour();

    void readsDefaultsWithoutTheExtendedAttribute_data();
    void readsDefaultsWithoutTheExtendedAttribute();
    void setWordsReadBack_data();
    void setWordsReadBack();
    void readOnlyIsTheWritePermission_data();
    void readOnlyIsTheWritePermission();
    void writesSambaLayoutAndKeepsTheCreateTime();
    void leavesAnUnknownVersionAlone();
    void failsOnAMissingFile();

private:
    QString file(const QString& name, mode_t mode = 0644);

    // Owns the folder of the current test; replacing or destroying it removes the folder with its
    // files.
    std::unique_ptr<QTemporaryDir> dir_;
};

void FileAttributesTest::init()
{
    // Runs before each data row as well, so rows can use the same file name without meeting each
    // other's attributes.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString FileAttributesTest::file(const QString& name, mode_t mode)
{
    // The mode is set by chmod after the file is made, because the permissions of a newly created
    // file depend on the process's umask.
    const QString path = dir_->filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

void FileAttributesTest::decodesSambaValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("known");
    QTest::addColumn<quint32>("attrib");
    QTest::addColumn<bool>("createTimeKept");

    QTest::newRow("version 4") << bytes(kVersion4) << true << 0x26u << true;
    QTest::newRow("version 3") << bytes(kVersion3) << true << 0x20u << true;
    QTest::newRow("version 2") << bytes(kVersion2) << true << 0x06u << true;
    QTest::newRow("version 1") << bytes(kVersion1) << true << 0x02u << true;
    // The length 5 counts the ending zero, which the decoder needs; four characters without it are
    // refused, as a row below shows. A text alone carries no create time.
    QTest::newRow("hex text only") << QByteArray("0x22", 5) << true << 0x22u << false;
    // The flags are 0x10 instead of 0x11, so the attrib bit is off: the stored 0x20 is ignored and
    // 0 comes out, while the create time still counts.
    QTest::newRow("version 3 without valid attrib")
        << bytes("3078323000 00 0300 0300 0000 10000000 20000000 00000000 0000000000000000 "
                 "0000000000000000 0040b2e3c3d1d901 0000000000000000")
        << true << 0u << true;
    QTest::newRow("unknown version 5") << bytes(kVersion5) << false << 0u << false;
    // 20 of the 32 bytes are left. Flags and attrib are whole, yet the value is refused because
    // the fields after them are not.
    QTest::newRow("version 4 cut short") << bytes(kVersion4).left(20) << false << 0u << false;
    // The two version numbers, 4 and 3, must be equal for the value to be read.
    QTest::newRow("versions disagree") << bytes("0000 0400 0300 0000 11000000 26000000 0000000000000000 0000000000000000")
                                       << false << 0u << false;
    QTest::newRow("no zero after the text") << QByteArray("0x20") << false << 0u << false;
    QTest::newRow("empty") << QByteArray() << false << 0u << false;
}

void FileAttributesTest::decodesSambaValues()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, known);
    QFETCH(quint32, attrib);
    QFETCH(bool, createTimeKept);

    const std::optional<attributes::DosAttrib> info = attributes::decodeDosAttrib(value);
    QCOMPARE(info.has_value(), known);
    // The fields have a meaning only when a value was decoded; for a refused value the test goes
    // straight on to the file.
    if (known) {
        QCOMPARE(info->attrib, attrib);
        QCOMPARE(info->createTimeValid, createTimeKept);
        if (createTimeKept)
            QCOMPARE(info->createTime, kCreateTime);
    }

    // The same value on a real file, as a Samba server leaves it; a value
    // that cannot be read counts as none.
    const QString path = file(QStringLiteral("from-samba.txt"));
    // With the empty row no attribute is written at all, so the row covers a file that has none.
    if (!value.isEmpty())
        writeRaw(path, value);
    // A known value replaces the default as a whole: version 2 gives 0x06 without the archive bit,
    // and the row without valid attrib gives 0. An unknown one gives kArchive. The file is
    // writable, so no read-only bit joins in.
    QCOMPARE(attributes::get(path).word, known ? attrib & 0x26 : attributes::kArchive);
}

void FileAttributesTest::encodesVersionFour()
{
    attributes::DosAttrib info;
    info.attrib = 0x26;
    info.createTimeValid = true;
    info.createTime = kCreateTime;
    // Setting createTimeValid has to add the create time flag to the attrib flag, giving 0x11.
    // Both sides are compared as hex text so that a failure prints readable bytes.
    QCOMPARE(attributes::encodeDosAttrib(info).toHex(' '), bytes(kVersion4).toHex(' '));
}

// The expected word is a sum: 0x20 for a file or 0x10 for a folder, 0x02 more for a leading dot,
// 0x01 more for a file without write permission. So ".profile" gives 0x20 + 0x02 = 0x22.
void FileAttributesTest::readsDefaultsWithoutTheExtendedAttribute_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("word");

    QTest::newRow("file") << "plain.txt" << false << 0644 << 0x20u;
    QTest::newRow("dot file") << ".profile" << false << 0644 << 0x22u;
    QTest::newRow("file without write permission") << "locked.txt" << false << 0444 << 0x21u;
    QTest::newRow("folder") << "photos" << true << 0755 << 0x10u;
    QTest::newRow("dot folder") << ".cache" << true << 0755 << 0x12u;
}

void FileAttributesTest::readsDefaultsWithoutTheExtendedAttribute()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(int, mode);
    QFETCH(quint32, word);

    QString path = dir_->filePath(name);
    if (folder) {
        QVERIFY(QDir().mkdir(path));
        ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
    } else {
        path = file(name, mode_t(mode));
    }
    const attributes::Query query = attributes::get(path);
    QVERIFY(query.ok());
    QCOMPARE(query.word, word);
}

void FileAttributesTest::setWordsReadBack_data()
{
    QTest::addColumn<quint32>("word");
    // 0x00 belongs here because a stored zero must read back as zero and not as the archive
    // default of a file without the attribute.
    for (quint32 word : {0x00u, 0x01u, 0x02u, 0x04u, 0x06u, 0x20u, 0x21u, 0x26u, 0x27u})
        QTest::addRow("0x%02x", word) << word;
}

void FileAttributesTest::setWordsReadBack()
{
    QFETCH(quint32, word);
    const QString path = file(QStringLiteral("f.dat"));
    QVERIFY(attributes::set(path, word));
    QCOMPARE(attributes::get(path).word, word);
    // A Samba client sees the same word, read-only included.
    const std::optional<attributes::DosAttrib> stored = attributes::decodeDosAttrib(readRaw(path));
    QVERIFY(stored);
    // The read-only bit is in the stored value too, although for a file the permissions also
    // express it.
    QCOMPARE(stored->attrib, word);
    // Takes the encoded path, and either of the bits 0x02 and 0x04 is enough to make it true.
    QCOMPARE(attributes::hiddenOrSystem(QFile::encodeName(path)), bool(word & 0x06));
}

// Each row gives a starting mode, the mode once read-only is set, and the mode once it is cleared.
void FileAttributesTest::readOnlyIsTheWritePermission_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("readOnly"); // the mode with read-only set
    QTest::addColumn<int>("cleared");  // and after it is taken off again

    // Every write bit goes, and exactly those come back.
    QTest::newRow("shared file") << false << 0666 << 0444 << 0666;
    // 0664 loses 0220 and must get back 0220, not 0222, so clearing has to know which bits were
    // taken away.
    QTest::newRow("group file") << false << 0664 << 0444 << 0664;
    QTest::newRow("private file") << false << 0600 << 0400 << 0600;
    // Made read-only elsewhere: only its owner may write again.
    QTest::newRow("file without write bits") << false << 0444 << 0444 << 0644;
    // On a folder read-only is a mark: files may still be added to it.
    QTest::newRow("folder") << true << 0755 << 0755 << 0755;
    QTest::newRow("shared folder") << true << 0777 << 0777 << 0777;
}

void FileAttributesTest::readOnlyIsTheWritePermission()
{
    QFETCH(bool, folder);
    QFETCH(int, start);
    QFETCH(int, readOnly);
    QFETCH(int, cleared);
    QString path = dir_->filePath(QStringLiteral("shared"));
    if (folder) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(start)) == 0);
    } else {
        path = file(QStringLiteral("shared"), mode_t(start));
    }
    // get() reports the folder bit by itself; the words passed to set() below do not contain it.
    const quint32 kind = folder ? attributes::kDirectory : 0;

    // Hidden is set in both calls, so the second call changes nothing but read-only.
    QVERIFY(attributes::set(path, attributes::kReadOnly | attributes::kHidden));
    QCOMPARE(modeOf(path), mode_t(readOnly));
    // A folder's mode has not changed, so its read-only bit can come only from the stored
    // attribute.
    QCOMPARE(attributes::get(path).word, kind | attributes::kReadOnly | attributes::kHidden);
    QVERIFY(attributes::set(path, attributes::kHidden));
    QCOMPARE(modeOf(path), mode_t(cleared));
    QCOMPARE(attributes::get(path).word, kind | attributes::kHidden);
}

void FileAttributesTest::writesSambaLayoutAndKeepsTheCreateTime()
{
    const QString fresh = file(QStringLiteral("fresh.txt"));
    QVERIFY(attributes::set(fresh, 0x22));
    // The flags are 0x01, attrib alone: the file had no stored create time, so that field is
    // written as zero and not marked valid.
    QCOMPARE(readRaw(fresh).toHex(' '),
             bytes("0000 0400 0400 0000 01000000 22000000 0000000000000000 0000000000000000").toHex(' '));

    const QString old = file(QStringLiteral("old.txt"));
    writeRaw(old, bytes(kVersion3));
    // The old value is version 3, and setting a word rewrites it as version 4. The create time is
    // carried over, and the attrib changes from 0x20 to 0x26.
    QVERIFY(attributes::set(old, 0x26));
    QCOMPARE(readRaw(old).toHex(' '), bytes(kVersion4).toHex(' '));
}

void FileAttributesTest::leavesAnUnknownVersionAlone()
{
    const QString path = file(QStringLiteral("newer.txt"));
    writeRaw(path, bytes(kVersion5));
    // Setting must fail here, since rewriting a layout it cannot read would lose whatever else the
    // value holds.
    QVERIFY(!attributes::set(path, attributes::kArchive));
    QCOMPARE(readRaw(path), bytes(kVersion5));
    QCOMPARE(attributes::get(path).word, attributes::kArchive); // read as if absent
}

void FileAttributesTest::failsOnAMissingFile()
{
    const QString path = dir_->filePath(QStringLiteral("gone.txt"));
    const attributes::Query query = attributes::get(path);
    QVERIFY(!query.ok());
    QCOMPARE(query.word, attributes::kInvalid);
    QCOMPARE(query.error, ENOENT);
    QVERIFY(!attributes::set(path, attributes::kHidden));
    // A failed set must not leave a new file behind.
    QVERIFY(!QFile::exists(path));
    // The message is made from the error code kept in the query, because errno may have changed
    // through the calls in between.
    QCOMPARE(attributes::queryError(path, query.error),
             QStringLiteral("Cannot read the attributes of \"%1\". No such file or directory").arg(path));
}

QTEST_MAIN(FileAttributesTest)
#include "tst_fileattributes.moc"
