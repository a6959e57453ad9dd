// The file operations behind the file examples: what they do to the file
// system, and above all what they never do (replace a name, destroy a source,
// leave a half-written file).
#include "Files.h"

#include "platform/files/ComponentWriter.h"
#include "platform/core/Error.h"
#include "platform/files/FileOps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileops = platform::fileops;

namespace {

using testsupport::writeFile;
// Each name under the current folder with what it is: a file's bytes, a
// folder, or a symbolic link's target. Two trees compare equal when nothing
// was added, removed or changed, temporary files included.
using Tree = QMap<QString, QByteArray>;

// Reads the whole tree under the current folder, links as links. A word before each value keeps
// the kinds apart, so a file that holds the text folder is not taken for one.
Tree snapshot()
{
    Tree tree;
    // The Hidden flag brings in names with a leading dot, where a temporary file might be left,
    // and System brings in links that lead nowhere. Linked folders are not entered, so the content
    // of sub is not counted again under folderlink.
    QDirIterator it(QStringLiteral("."), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator gives ./sub/a.txt, and dropping two characters leaves sub/a.txt, the form
        // in which the tests write their expected names.
        const QString path = it.next().mid(2);
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        ::lstat(native.constData(), &st);
        if (S_ISLNK(st.st_mode)) {
            char target[4096] = {};
            // The call puts no zero at the end of the text, so the length it returns sets the
            // size. A failure gives -1 and is recorded as an empty target.
            const ssize_t n = ::readlink(native.constData(), target, sizeof target - 1);
            tree[path] = "link:" + QByteArray(target, n > 0 ? int(n) : 0);
        } else if (S_ISDIR(st.st_mode)) {
            tree[path] = "folder";
        } else {
            QFile f(path);
            tree[path] = f.open(QIODevice::ReadOnly) ? "file:" + f.readAll() : "unreadable";
        }
    }
    return tree;
}

// The tree after a successful move: every name at or under `from` now under `to`.
Tree moved(const Tree& before, const QString& from, const QString& to)
{
    Tree after;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The slash added to the old name below keeps a mere common beginning from counting: for
        // sub, the name sub/inside is moved but subway would not be. With empty/sub as the new
        // name, sub/inside becomes empty/sub plus /inside.
        const QString& name = it.key();
        if (name == from)
            after[to] = it.value();
        else if (name.startsWith(from + QLatin1Char('/')))
            after[to + name.mid(from.size())] = it.value();
        else
            after[name] = it.value();
    }
    return after;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The size is the seed, so a given size yields the same bytes in each run and a failure can be
    // repeated.
    QRandomGenerator generator(size);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

void makeLink(const char* target, const char* name)
{
    // The target is stored as written and need not exist, which lets the tests make links to a
    // missing file or to themselves.
    QVERIFY2(::symlink(target, name) == 0, name);
}

void makeReadOnly(const char* name)
{
    QVERIFY(::chmod(name, 0444) == 0);
}

ino_t inodeOf(const char* name)
{
    // The call follows links, so a link gives the number of the file it leads to; 0 stands for a
    // name that cannot be read.
    struct stat st {};
    return ::stat(name, &st) == 0 ? st.st_ino : 0;
}

// The text of the error an operation raises, or an empty text.
QString errorOf(const std::function<void()>& operation)
{
    // Catches the program's own errors and no others: any other exception goes on to Qt Test and
    // fails the case.
    try {
        operation();
    } catch (const platform::Error& e) {
        return e.text();
    }
    return {};
}

// Names in a table are written with $PWD where the current folder goes.
QString withFolder(QString text)
{
    return text.replace(QLatin1String("$PWD"), QDir::currentPath());
}

using testsupport::TmpfsMount;

// A macro and not a function, because QSKIP returns from the function it stands in and has to end
// the test itself. The loop that runs once makes it a single statement. The mount has to be made
// before, as the macro asks it how that went.
#define REQUIRE_TMPFS(mount)                                                                       \
    do {                                                                                           \
        if (::geteuid() != 0)                                                                      \
            QSKIP("mounting a tmpfs needs root; run the tests as root to cover this");           \
        if (!(mount).mounted())                                                                    \
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + (mount).error()));       \
    } while (false)

using testsupport::fillFileSystem;

const QByteArray kSource = "the source's bytes\n";
// The integer 10 is 02 0a, and the string is 06, its length 0f, then its 15 characters. Together
// that makes 4 + 15 = 19 bytes.
const QByteArray kComponentFile = QByteArray::fromHex("020a060f") + "yazre tuzmerani";
const QString kSameFile = QStringLiteral("The source and the destination are the same file");

} // namespace

// The tests share one pattern: build a small tree, take a snapshot, run one operation, and compare
// a second snapshot with the tree expected. Because the whole tree is compared, a lost name, a
// changed byte or a temporary file left behind fails the case even where the operation reports the
// right result.
class FileOpsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyAndMoveOntoTheSameFile_data();
    void copyAndMoveOntoTheSameFile();
    void copyWritesTheSourceBytes_data();
    void copyWritesTheSourceBytes();
    void copyKeepsTheReplacedFilesPermissions();
    void errorsNameTheFullPath_data();
    void errorsNameTheFullPath();
    void aFullFileSystemKeepsTheOlderFile();

    void moveNeverReplaces_data();
    void moveNeverReplaces();
    void moveAcrossFileSystems_data();
    void moveAcrossFileSystems();

    void removeTakesFilesAndLinksOnly_data();
    void removeTakesFilesAndLinksOnly();

    void createWritesTheComponentStream_data();
    void createWritesTheComponentStream();
    void componentWriterEncodesValues_data();
    void componentWriterEncodesValues();
    void componentWriterBuffers();

private:
    // Noted once, before the first case moves away, and the folder each cleanup returns to.
    QString startFolder_;
    // Made in init and deleted in cleanup, so it is null between cases.
    QTemporaryDir* dir_ = nullptr;
};

void FileOpsTest::initTestCase()
{
    // The umask set below is fixed for all cases, because the expected modes of new files are
    // worked out with 022 and must not depend on the shell that starts the tests.
    startFolder_ = QDir::currentPath();
    ::umask(022);
}

// Every case runs in a folder of its own, which is the current folder, so
// that the names in the tables are relative as the learner types them.
void FileOpsTest::init()
{
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void FileOpsTest::cleanup()
{
    // The process has to step out first, since the folder it stands in is about to be deleted.
    QDir::setCurrent(startFolder_);
    // Read-only files and folders must not stop the clean-up.
    QDirIterator it(dir_->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        ::chmod(QFile::encodeName(it.next()).constData(), 0755);
    // Deleting the object also deletes the folder on the disk.
    delete dir_;
    dir_ = nullptr;
}

void FileOpsTest::copyAndMoveOntoTheSameFile_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("copyError");

    // The message holds the destination's full path with its detours folded: sub/../a.txt is
    // reported as $PWD/a.txt. A link or a second hard link is named as itself and not as the file
    // it leads to.
    const QString same = QStringLiteral("Cannot create file \"$PWD/%1\". ") + kSameFile;
    QTest::newRow("same name") << "a.txt" << "a.txt" << same.arg("a.txt");
    QTest::newRow("dot slash") << "a.txt" << "./a.txt" << same.arg("a.txt");
    QTest::newRow("longer path") << "a.txt" << "sub/../a.txt" << same.arg("a.txt");
    QTest::newRow("absolute path") << "a.txt" << "$PWD/a.txt" << same.arg("a.txt");
    QTest::newRow("source by longer path") << "sub/./../a.txt" << "a.txt" << same.arg("a.txt");
    // No comparison of paths can find this one out. The two names have nothing in common but the
    // file they stand for.
    QTest::newRow("hard link") << "a.txt" << "hard.txt" << same.arg("hard.txt");
    QTest::newRow("symbolic link") << "a.txt" << "link.txt" << same.arg("link.txt");
    QTest::newRow("link onto its target") << "link.txt" << "a.txt" << same.arg("a.txt");
    QTest::newRow("link onto itself") << "link.txt" << "link.txt" << same.arg("link.txt");
    QTest::newRow("link onto another link") << "link.txt" << "link2.txt" << same.arg("link2.txt");
    QTest::newRow("link through a linked folder") << "a.txt" << "folderlink/../a.txt" << same.arg("a.txt");
    // No source is at stake here, but the copy is refused all the same, with a reason of its own,
    // and missing.txt must not come into being.
    QTest::newRow("dangling link")
        << "a.txt" << "dangling.txt"
        << "Cannot create file \"$PWD/dangling.txt\". The name is a symbolic link to a file that does not exist";
}

// Whatever name reaches the source, a copy onto it fails with the create
// error and a move onto it does nothing: every name and byte stays.
void FileOpsTest::copyAndMoveOntoTheSameFile()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, copyError);
    writeFile("a.txt", kSource);
    QVERIFY(QDir().mkdir("sub"));
    QVERIFY(::link("a.txt", "hard.txt") == 0);
    makeLink("a.txt", "link.txt");
    makeLink("a.txt", "link2.txt");
    makeLink("sub", "folderlink");
    makeLink("missing.txt", "dangling.txt");
    const Tree before = snapshot();
    from = withFolder(from);
    to = withFolder(to);

    // The copy runs first and must change nothing, so the move that follows starts from the same
    // tree.
    QCOMPARE(errorOf([&] { fileops::copy(from, to); }), withFolder(copyError));
    QCOMPARE(snapshot(), before);
    // A move reports a refusal by its result, where a copy raises an error.
    QCOMPARE(fileops::move(from, to), false);
    QCOMPARE(snapshot(), before);
    // The snapshot compares bytes, so it would not notice a hard link replaced by a separate file
    // with the same content. The inode shows that both names still share one file.
    QCOMPARE(inodeOf("hard.txt"), inodeOf("a.txt"));
}

void FileOpsTest::copyWritesTheSourceBytes_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("written"); // the file that receives the bytes

    QTest::newRow("new name") << kSource << "copy.txt" << "copy.txt";
    QTest::newRow("into a folder") << kSource << "sub/a.txt" << "sub/a.txt";
    QTest::newRow("empty source") << QByteArray() << "copy.txt" << "copy.txt";
    // The new content is shorter than the old, so an old file that was overwritten but not cut
    // would keep its tail.
    QTest::newRow("onto a longer file") << QByteArray("short") << "old.txt" << "old.txt";
    QTest::newRow("empty onto a file") << QByteArray() << "old.txt" << "old.txt";
    // The bytes go to the file behind the link, and oldlink.txt must still be a link to old.txt
    // afterwards.
    QTest::newRow("through a link") << kSource << "oldlink.txt" << "old.txt";
    // The 17 bytes over three megabytes, 3145745 in all, keep the size from being a multiple of a
    // round block, so the last piece read is a short one.
    QTest::newRow("several megabytes") << randomBytes(3 * 1024 * 1024 + 17) << "old.txt" << "old.txt";
}

void FileOpsTest::copyWritesTheSourceBytes()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, to);
    QFETCH(QString, written);
    writeFile("a.txt", source);
    writeFile("old.txt", "older and longer content than the source's");
    QVERIFY(QDir().mkdir("sub"));
    makeLink("old.txt", "oldlink.txt");
    // One entry is changed in the tree as it was before, and the rest must stay, the source and
    // the link included.
    Tree expected = snapshot();
    expected[written] = "file:" + source;

    fileops::copy("a.txt", to);

    QCOMPARE(snapshot(), expected);
}

// A replaced file keeps the permissions it had; a new one gets the source's,
// narrowed by the umask, as cp gives them: a private file stays private.
void FileOpsTest::copyKeepsTheReplacedFilesPermissions()
{
    writeFile("a.txt", kSource);
    QVERIFY(::chmod("a.txt", 0600) == 0);
    writeFile("shared.txt", "old");
    // Set by chmod, because the umask would take away the group's write permission if the mode
    // were given at creation.
    QVERIFY(::chmod("shared.txt", 0664) == 0);

    // The source has mode 0600, yet the replaced file must still be 0664: neither the source's
    // mode nor the umask may reach it.
    fileops::copy("a.txt", "shared.txt");
    fileops::copy("a.txt", "new.txt");

    struct stat st {};
    QVERIFY(::stat("shared.txt", &st) == 0);
    // The mask 07777 drops the bits that tell the kind of file and leaves the permissions.
    QCOMPARE(st.st_mode & 07777, mode_t(0664));
    QVERIFY(::stat("new.txt", &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QVERIFY(::chmod("a.txt", 0666) == 0);
    fileops::copy("a.txt", "shared-new.txt");
    QVERIFY(::stat("shared-new.txt", &st) == 0);
    // The source's 0666 loses the bits of the umask 022 and leaves 0644. The private 0600 above
    // has none of those bits and comes through whole.
    QCOMPARE(st.st_mode & 07777, mode_t(0644));
}

void FileOpsTest::errorsNameTheFullPath_data()
{
    // Rows that create leave the from column empty, as only a copy reads it.
    QTest::addColumn<bool>("copying"); // otherwise creating
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing source") << true << "missing.txt" << "old.txt"
                                    << "Cannot open file \"$PWD/missing.txt\". No such file or directory";
    // A backslash is an ordinary character in a Linux name, so the whole of c:\1.txt is taken as
    // one name in the current folder.
    QTest::newRow("typed names") << true << "c:\\1.txt" << "d:\\1.txt"
                                 << "Cannot open file \"$PWD/c:\\1.txt\". No such file or directory";
    QTest::newRow("folded name") << true << "sub/../missing.txt" << "old.txt"
                                 << "Cannot open file \"$PWD/missing.txt\". No such file or directory";
    // An empty name is not completed with the current folder: the quotes in the message stay
    // empty.
    QTest::newRow("empty source") << true << "" << "old.txt" << "Cannot open file \"\". No such file or directory";
    QTest::newRow("folder as source") << true << "sub" << "old.txt" << "Cannot open file \"$PWD/sub\". Is a directory";
    QTest::newRow("copy into a missing folder")
        << true << "a.txt" << "nowhere/a.txt" << "Cannot create file \"$PWD/nowhere/a.txt\". No such file or directory";
    QTest::newRow("copy onto a folder") << true << "a.txt" << "sub" << "Cannot create file \"$PWD/sub\". Is a directory";
    QTest::newRow("copy onto a read-only file")
        << true << "a.txt" << "readonly.txt" << "Cannot create file \"$PWD/readonly.txt\". Permission denied";
    QTest::newRow("create into a missing folder")
        << false << "" << "nowhere/n.txt" << "Cannot create file \"$PWD/nowhere/n.txt\". No such file or directory";
    QTest::newRow("create onto a folder") << false << "" << "sub" << "Cannot create file \"$PWD/sub\". Is a directory";
    QTest::newRow("create onto a read-only file")
        << false << "" << "readonly.txt" << "Cannot create file \"$PWD/readonly.txt\". Permission denied";
    QTest::newRow("create with no name") << false << "" << "" << "Cannot create file \"\". No such file or directory";
    // The walk of a path gives the kernel's answers.
    QTest::newRow("copy from a link to itself")
        << true << "loop" << "old.txt" << "Cannot open file \"$PWD/loop\". Too many levels of symbolic links";
    // The slash at the end asks for a folder, so the plain file is refused, and the message keeps
    // the slash.
    QTest::newRow("copy from a file named as a folder")
        << true << "a.txt/" << "old.txt" << "Cannot open file \"$PWD/a.txt/\". Not a directory";
    QTest::newRow("copy into a file taken for a folder")
        << true << "a.txt" << "old.txt/b.txt" << "Cannot create file \"$PWD/old.txt/b.txt\". Not a directory";
    QTest::newRow("create through a link to itself")
        << false << "" << "loop/n.txt" << "Cannot create file \"$PWD/loop/n.txt\". Too many levels of symbolic links";
}

// Each error names the file by its full path with the system's reason, and
// the failed operation changes nothing: a source that cannot be opened
// leaves the destination alone.
void FileOpsTest::errorsNameTheFullPath()
{
    QFETCH(bool, copying);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, error);
    writeFile("a.txt", kSource);
    writeFile("old.txt", "old");
    writeFile("readonly.txt", "kept");
    makeReadOnly("readonly.txt");
    QVERIFY(QDir().mkdir("sub"));
    // The link names itself, so following it never ends and the system gives up with its error
    // about too many links.
    makeLink("loop", "loop");
    const Tree before = snapshot();

    const QString raised = copying ? errorOf([&] { fileops::copy(from, to); })
                                   : errorOf([&] { fileops::create(to); });

    QCOMPARE(raised, withFolder(error));
    QCOMPARE(snapshot(), before);
}

// A copy or create that runs out of space raises the error and leaves the
// file it was to replace exactly as it was, with no partial file beside it.
void FileOpsTest::aFullFileSystemKeepsTheOlderFile()
{
    TmpfsMount mount("full", "256k");
    REQUIRE_TMPFS(mount);
    // Lies in the outer folder, and at one megabyte is four times what the small file system can
    // hold.
    writeFile("big.bin", randomBytes(1024 * 1024));
    writeFile("full/old.txt", "the older destination");
    // Filled after the older file is written, which needs room, and before the snapshot, so that
    // the filling is part of both trees.
    fillFileSystem("full");
    const Tree before = snapshot();

    QCOMPARE(errorOf([] { fileops::copy("big.bin", "full/old.txt"); }),
             withFolder("Cannot create file \"$PWD/full/old.txt\". No space left on device"));
    QCOMPARE(snapshot(), before);
    // The 19 bytes would fit in the place of the 21 the older file holds. The error is expected
    // all the same, because the new content needs room of its own before it may take the older
    // file's place.
    QCOMPARE(errorOf([] { fileops::create("full/old.txt"); }),
             withFolder("Cannot create file \"$PWD/full/old.txt\". No space left on device"));
    QCOMPARE(snapshot(), before);
}

void FileOpsTest::moveNeverReplaces_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("moves");

    QTest::newRow("file renamed") << "a.txt" << "b.txt" << true;
    QTest::newRow("folder renamed") << "sub" << "renamed" << true;
    QTest::newRow("file into a folder") << "a.txt" << "empty/a.txt" << true;
    QTest::newRow("folder into a folder") << "sub" << "empty/sub" << true;
    // The link is moved as a link: the entry with its target text goes to the new name, and a.txt
    // stays where it is.
    QTest::newRow("symbolic link renamed") << "link.txt" << "link-renamed.txt" << true;
    // The system's plain rename would replace the file without a word, so a refusal needs more
    // than that call.
    QTest::newRow("onto an existing file") << "a.txt" << "old.txt" << false;
    QTest::newRow("onto a read-only file") << "a.txt" << "readonly.txt" << false;
    // The link leads nowhere, but its name is taken, and that alone refuses the move.
    QTest::newRow("onto a dangling link") << "a.txt" << "dangling.txt" << false;
    QTest::newRow("file onto an existing folder") << "a.txt" << "empty" << false;
    // A plain rename puts a folder in the place of an empty one, so this row fails if the move
    // relies on it.
    QTest::newRow("folder onto an empty folder") << "sub" << "empty" << false;
    QTest::newRow("folder onto a file") << "sub" << "old.txt" << false;
    // The name a is not completed to a.txt, so there is no such source.
    QTest::newRow("name without its extension") << "a" << "b.txt" << false;
    QTest::newRow("folder into itself") << "sub" << "sub/inner" << false;
    QTest::newRow("into a missing folder") << "a.txt" << "nowhere/a.txt" << false;
    QTest::newRow("typed names") << "c:\\الملف المراد إعادة تسميته" << "c:\\new name" << false;
}

void FileOpsTest::moveNeverReplaces()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, moves);
    writeFile("a.txt", kSource);
    writeFile("old.txt", "old");
    writeFile("readonly.txt", "kept");
    makeReadOnly("readonly.txt");
    QVERIFY(QDir().mkpath("sub/inside"));
    writeFile("sub/inside/deep.txt", "deep");
    QVERIFY(QDir().mkdir("empty"));
    makeLink("a.txt", "link.txt");
    makeLink("missing.txt", "dangling.txt");
    const Tree before = snapshot();

    QCOMPARE(fileops::move(from, to), moves);
    // A refused move must leave the tree as it was. One that is done must carry along all that
    // lies under a folder, such as sub/inside/deep.txt.
    QCOMPARE(snapshot(), moves ? moved(before, from, to) : before);
}

void FileOpsTest::moveAcrossFileSystems_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("moves");

    QTest::newRow("file keeps every byte") << "big.bin" << "other/big.bin" << true;
    QTest::newRow("empty file") << "empty.bin" << "other/empty.bin" << true;
    // The link is made anew with the same target text. In the other folder big.bin does not exist,
    // so the moved link leads nowhere, which is no reason to refuse it.
    QTest::newRow("symbolic link") << "link.txt" << "other/link.txt" << true;
    QTest::newRow("onto an existing name") << "big.bin" << "other/taken.bin" << false;
    QTest::newRow("onto a dangling link") << "big.bin" << "other/dangling.bin" << false;
    // A folder is refused between file systems, though it moves freely within one.
    QTest::newRow("folder stays") << "sub" << "other/sub" << false;
    // Two megabytes are sent to a file system of one, so the copy breaks off part of the way, and
    // what was written must be gone again.
    QTest::newRow("more than the free space") << "huge.bin" << "other/huge.bin" << false;
}

// A move to another file system copies the file, and the source goes only
// once the copy is whole; a failed move leaves the source and no partial copy.
void FileOpsTest::moveAcrossFileSystems()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, moves);
    TmpfsMount mount("other", "1m");
    REQUIRE_TMPFS(mount);
    writeFile("big.bin", randomBytes(512 * 1024 + 3));
    QVERIFY(::chmod("big.bin", 0640) == 0);
    // The first is the time of the last access, the second that of the last change. Both lie far
    // in the past, so a copy that merely got the present time is noticed.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    QVERIFY(::utimensat(AT_FDCWD, "big.bin", times, 0) == 0);
    writeFile("empty.bin", {});
    writeFile("huge.bin", randomBytes(2 * 1024 * 1024));
    makeLink("big.bin", "link.txt");
    QVERIFY(QDir().mkdir("sub"));
    writeFile("sub/inside.txt", "inside");
    writeFile("other/taken.bin", "taken");
    makeLink("nothing.bin", "other/dangling.bin");
    // The walk goes on into the mounted folder, so one snapshot covers both file systems and would
    // show a partial copy.
    const Tree before = snapshot();

    QCOMPARE(fileops::move(from, to), moves);
    QCOMPARE(snapshot(), moves ? moved(before, from, to) : before);
    // Only big.bin was given a mode and times of its own, which the bytes in the snapshot do not
    // show.
    if (moves && from == QLatin1String("big.bin")) {
        struct stat st {};
        QVERIFY(::stat("other/big.bin", &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(st.st_mtim.tv_sec, times[1].tv_sec);
    }
}

void FileOpsTest::removeTakesFilesAndLinksOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removes");

    QTest::newRow("file") << "a.txt" << true;
    QTest::newRow("file by a longer path") << "sub/../a.txt" << true;
    // The system asks for write permission on the folder and not on the file, so it would let this
    // file go. The refusal has to come from a check made before.
    QTest::newRow("read-only file") << "readonly.txt" << false;
    QTest::newRow("folder") << "sub" << false;
    QTest::newRow("empty folder") << "empty" << false;
    QTest::newRow("link, not its target") << "link.txt" << true;
    // Here the link goes although its target is read-only: the permissions looked at must not be
    // those of the file behind it.
    QTest::newRow("link to a read-only file") << "readonlylink.txt" << true;
    QTest::newRow("link to a folder") << "folderlink" << true;
    QTest::newRow("dangling link") << "dangling.txt" << true;
    QTest::newRow("missing file") << "missing.txt" << false;
    QTest::newRow("typed name") << "c:\\الملف المراد حذفه+اللاحقة" << false;
    QTest::newRow("no name") << "" << false;
}

void FileOpsTest::removeTakesFilesAndLinksOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, removes);
    writeFile("a.txt", kSource);
    writeFile("readonly.txt", "kept");
    makeReadOnly("readonly.txt");
    QVERIFY(QDir().mkdir("sub"));
    writeFile("sub/inside.txt", "inside");
    QVERIFY(QDir().mkdir("empty"));
    makeLink("a.txt", "link.txt");
    makeLink("readonly.txt", "readonlylink.txt");
    makeLink("sub", "folderlink");
    makeLink("missing.txt", "dangling.txt");
    Tree expected = snapshot();
    // The snapshot's names have no detours, so sub/../a.txt has to be folded to a.txt to find the
    // entry that goes.
    if (removes)
        expected.remove(QDir::cleanPath(name));

    QCOMPARE(fileops::remove(name), removes);
    QCOMPARE(snapshot(), expected);
}

void FileOpsTest::createWritesTheComponentStream_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");

    QTest::newRow("new file") << "name.txt" << "name.txt";
    QTest::newRow("typed name") << "c:\\name.txt" << "c:\\name.txt";
    QTest::newRow("onto a longer file") << "old.txt" << "old.txt";
    // As with a copy, the link stays and the file behind it gets the new content.
    QTest::newRow("through a link") << "oldlink.txt" << "old.txt";
}

// The created file holds exactly the integer 10 and the short string, 19
// bytes, also where it replaces a longer file.
void FileOpsTest::createWritesTheComponentStream()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    // At 100 bytes it is longer than the 19 to be written, so 81 old bytes would show if the file
    // were not cut.
    writeFile("old.txt", QByteArray(100, 'o'));
    makeLink("old.txt", "oldlink.txt");
    Tree expected = snapshot();
    expected[written] = "file:" + kComponentFile;

    fileops::create(name);

    QCOMPARE(snapshot(), expected);
}

void FileOpsTest::componentWriterEncodesValues_data()
{
    QTest::addColumn<QVariant>("value"); // an int is an integer, a byte array a string
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("0") << QVariant(0) << QByteArray::fromHex("0200");
    QTest::newRow("10") << QVariant(10) << QByteArray::fromHex("020a");
    QTest::newRow("-1") << QVariant(-1) << QByteArray::fromHex("02ff");
    QTest::newRow("127") << QVariant(127) << QByteArray::fromHex("027f");
    QTest::newRow("-128") << QVariant(-128) << QByteArray::fromHex("0280");
    // The first byte tells the width: 02 for one byte, 03 for two, 04 for four, and the smallest
    // that fits is used. One signed byte ends at 127, so 128 takes two, the lower one first: 80
    // 00.
    QTest::newRow("128") << QVariant(128) << QByteArray::fromHex("038000");
    QTest::newRow("-129") << QVariant(-129) << QByteArray::fromHex("037fff");
    QTest::newRow("32767") << QVariant(32767) << QByteArray::fromHex("03ff7f");
    QTest::newRow("32768") << QVariant(32768) << QByteArray::fromHex("0400800000");
    QTest::newRow("-32769") << QVariant(-32769) << QByteArray::fromHex("04ff7fffff");
    // Written as a subtraction because 2147483648 does not fit an int, so the number cannot be
    // written with a minus sign before it.
    QTest::newRow("lowest") << QVariant(-2147483647 - 1) << QByteArray::fromHex("0400000080");
    QTest::newRow("empty string") << QVariant(QByteArray()) << QByteArray::fromHex("0600");
    QTest::newRow("the created text") << QVariant(QByteArray("yazre tuzmerani"))
                                      << QByteArray::fromHex("060f") + "yazre tuzmerani";
    QTest::newRow("255 bytes") << QVariant(QByteArray(255, 'x')) << QByteArray::fromHex("06ff") + QByteArray(255, 'x');
    // A length of up to 255 fits the single byte after 06. At 256 the first byte becomes 0c and
    // the length takes four bytes, lowest first: 00 01 00 00.
    QTest::newRow("256 bytes") << QVariant(QByteArray(256, 'x'))
                               << QByteArray::fromHex("0c00010000") + QByteArray(256, 'x');
}

void FileOpsTest::componentWriterEncodesValues()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QByteArray out;
    platform::ComponentWriter writer([&](const char* data, std::size_t size) { out.append(data, qsizetype(size)); });

    // The type held by the variant picks the call, so the integer rows must hold an int and the
    // string rows a byte array.
    if (value.typeId() == QMetaType::Int)
        writer.writeInteger(value.toInt());
    else
        writer.writeString(value.toByteArray());
    // The writer may still hold bytes in its buffer, so out is not complete before this call.
    writer.flush();

    // Compared as hex text, so that a failure shows readable bytes.
    QCOMPARE(out.toHex(' '), bytes.toHex(' '));
}

// The writer hands its bytes on a full buffer at a time, the rest on flush.
void FileOpsTest::componentWriterBuffers()
{
    QList<QByteArray> chunks;
    platform::ComponentWriter writer(
        [&](const char* data, std::size_t size) { chunks.append(QByteArray(data, qsizetype(size))); }, 4);

    // The two bytes 02 0a half fill the buffer of four, so nothing has been handed on yet.
    writer.writeInteger(10);
    QVERIFY(chunks.isEmpty());
    // The bytes 06 03 fill the buffer, which goes out as one piece, and abc starts the next. Three
    // bytes do not fill it, so they wait for the flush.
    writer.writeString("abc");
    QCOMPARE(chunks, QList<QByteArray>({QByteArray::fromHex("020a0603")}));
    writer.flush();
    QCOMPARE(chunks, QList<QByteArray>({QByteArray::fromHex("020a0603"), QByteArray("abc")}));
}

// File operations need no windows, so this macro makes a plain QCoreApplication and the tests run
// without a display.
QTEST_GUILESS_MAIN(FileOpsTest)
#include "tst_fileops.moc"
