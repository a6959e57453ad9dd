/*
 * Checks mask matching, folder listing and the list widgets built on them against real files,
 * links and mounts. Each case starts in a fresh temporary folder, fills it as needed and compares
 * the names or texts it gets with expected ones. The widget tests join the widgets as a window
 * would: a drive list leads a folder list, which passes its folder to a file list, and a filter
 * list hands over its mask. Setting a folder also changes the process's current folder, which all
 * cases share, so it is noted before each case and put back after it.
 */
#include <QTest>

#include "Files.h"

#include "platform/files/DriveList.h"
#include "platform/core/Error.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileList.h"
#include "platform/files/FilterList.h"
#include "platform/files/FolderList.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Descriptions and masks take turns between the bars, so these ten parts make five rows. The last
// pair, mp3 and *mp3, shows that a description may be plain Latin text beside the Arabic ones.
const QString kFilter = QStringLiteral("كل الملفات|*.*|ملفات نصية|*txt|ملف تنفيذي|*exe|ملف فيديو|*dat|mp3|*mp3");

// Makes an empty file, or empties one that exists. A failed QVERIFY returns from this helper and
// not from the test that called it: the test is marked as failed but runs on. The macro's bare
// return is also why the helper gives back nothing.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QStringList itemTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

class FileListsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void masksMatch_data();
    void masksMatch();
    void listsOnlyVisibleFilesSorted();
    void listingAMissingFolderThrows();
    void listsABigFolderInOrder();
    void linksAreFollowedUnlessPlanted_data();
    void linksAreFollowedUnlessPlanted();
    void listingLeavesTheCurrentFolder_data();
    void listingLeavesTheCurrentFolder();

    void rereadsOnlyWhenFolderOrMaskChanges();
    void writesSelectionOrMaskIntoItsEdit();
    void makesItsFolderCurrent();

    void folderListShowsPathThenSubfolders();
    void folderListOpensOnEnterAndPassesTheFolderOn();
    void folderListKeepsItsFolderWhenTheNewOneCannotBeOpened();
    void shortensThePathToTheWidth_data();
    void shortensThePathToTheWidth();

    void filterListGivesTheChosenMask();
    void driveListFollowsAndRemembersTheFolder();
    void driveOfAnUndecodableMountPoint_data();
    void driveOfAnUndecodableMountPoint();

private:
    // Owns the folder of the current case, and deletes it from the disk when it is replaced or
    // when the test object goes.
    std::unique_ptr<QTemporaryDir> dir_;
    QString startFolder_;
};

void FileListsTest::init()
{
    // Noted before any widget is given a folder, since FileList and FolderList move the whole
    // process into theirs. Two tests also read it as the folder the process began in.
    startFolder_ = QDir::currentPath();
    // Assigning the new folder destroys the one of the case before, with all its files, so no case
    // sees the leavings of another.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void FileListsTest::cleanup()
{
    // Without this the next init would take the old temporary folder for the start folder, and
    // would then delete it while the process still stood in it.
    QDir::setCurrent(startFolder_);
}

void FileListsTest::masksMatch_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");

    QTest::newRow("all: with a dot") << "*.*" << "notes.txt" << true;
    // The mask *.* takes every name, even one with no dot. An ordinary wildcard match would ask
    // for the dot and turn Makefile away.
    QTest::newRow("all: without a dot") << "*.*" << "Makefile" << true;
    QTest::newRow("txt after a dot") << "*txt" << "notes.txt" << true;
    QTest::newRow("txt without a dot") << "*txt" << "mytxt" << true;
    // The star may stand for nothing at all, so the name txt matches *txt by itself.
    QTest::newRow("txt only as the name") << "*txt" << "txt" << true;
    QTest::newRow("txt not at the end") << "*txt" << "txt.doc" << false;
    QTest::newRow("letter case ignored") << "*exe" << "SETUP.EXE" << true;
    QTest::newRow("mp3 then more") << "*mp3" << "song.mp3.part" << false;
    QTest::newRow("dat") << "*dat" << "movie.dat" << true;
    QTest::newRow("question mark is one character") << "a?c" << "abc" << true;
    QTest::newRow("question mark needs one") << "a?c" << "ac" << false;
    QTest::newRow("star in the middle") << "a*z" << "a.b.z" << true;
    // A semicolon parts several masks, and one that matches is enough: a.txt fails *.doc but
    // passes *.txt.
    QTest::newRow("several masks") << "*.doc;*.txt" << "a.txt" << true;
    QTest::newRow("none of several") << "*.doc;*.txt" << "a.pdf" << false;
}

void FileListsTest::masksMatch()
{
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(platform::maskMatches(mask, name), matches);
}

void FileListsTest::listsOnlyVisibleFilesSorted()
{
    const QDir d(dir_->path());
    for (const char* name : {"b.txt", "A.txt", "c.dat", ".hidden", "marked-hidden.txt", "marked-system.txt", "arch.txt"})
        touch(d.filePath(QString::fromLatin1(name)));
    QVERIFY(d.mkdir(QStringLiteral("sub")));
    // A link is judged by what it leads to. This one leads to a folder and must be missing from
    // the list, while link-to-c below leads to a file and is listed under the link's own name.
    QVERIFY(QFile::link(d.filePath(QStringLiteral("sub")), d.filePath(QStringLiteral("link-to-sub"))));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("c.dat")), d.filePath(QStringLiteral("link-to-c"))));
    // The hidden and system marks keep a file off the list as a leading dot does. The archive mark
    // does not, so arch.txt is expected in both listings.
    QVERIFY(platform::attributes::set(d.filePath(QStringLiteral("marked-hidden.txt")), platform::attributes::kHidden));
    QVERIFY(platform::attributes::set(d.filePath(QStringLiteral("marked-system.txt")), platform::attributes::kSystem));
    QVERIFY(platform::attributes::set(d.filePath(QStringLiteral("arch.txt")), platform::attributes::kArchive));

    QCOMPARE(platform::listFiles(d.path(), QStringLiteral("*.*")),
             QStringList({"A.txt", "arch.txt", "b.txt", "c.dat", "link-to-c"}));
    QCOMPARE(platform::listFiles(d.path(), QStringLiteral("*txt")), QStringList({"A.txt", "arch.txt", "b.txt"}));
}

void FileListsTest::listingAMissingFolderThrows()
{
    const QString missing = dir_->filePath(QStringLiteral("missing"));
    try {
        platform::listFiles(missing, QStringLiteral("*.*"));
        // Reached only when listFiles raises nothing. QFAIL records the failure and returns, so a
        // listing that quietly came back empty would not pass.
        QFAIL("no error");
    } catch (const platform::Error& e) {
        QCOMPARE(e.text(), QStringLiteral("Cannot read folder \"%1\". No such file or directory").arg(missing));
    }
}

// Big enough to be read in several shares that are merged.
void FileListsTest::listsABigFolderInOrder()
{
    const QDir d(dir_->path());
    QStringList expected;
    for (int i = 0; i < 20000; ++i) {
        // Since 7919 shares no factor with 20000, the products give 20000 different numbers, so no
        // name comes twice. They also come out of order: i = 1 gives Report-7919.txt and i = 3
        // gives notes-3757.txt. The largest product, 19999 * 7919, is about 158 million and fits
        // an int.
        const QString name = QStringLiteral("%1-%2.txt").arg(i % 3 ? "Report" : "notes").arg((i * 7919) % 20000);
        touch(d.filePath(name));
        // Marks files 7, 1007 and so on up to 19007, twenty in all and spread over the folder,
        // which leaves 19980 names to expect.
        if (i % 1000 == 7)
            QVERIFY(platform::attributes::set(d.filePath(name), platform::attributes::kHidden));
        else
            expected << name;
    }
    touch(d.filePath(QStringLiteral(".dot")));
    // Letter case matters here: with it ignored, the notes names come before the Report names,
    // while a plain comparison of characters would put the capital R first. No two names differ in
    // case alone, so the order has no ties.
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(platform::listFiles(d.path(), QStringLiteral("*.*")), expected);
}

// Enough files for a folder to be read by several threads, each from
// within the folder.
constexpr int kSharedOut = 9000;

void touchMany(const QDir& d, int count)
{
    // The number is padded to five digits, f00000 to f08999, so that the order of the names is the
    // order of the numbers.
    for (int i = 0; i < count; ++i)
        touch(d.filePath(QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0'))));
}

void FileListsTest::linksAreFollowedUnlessPlanted_data()
{
    QTest::addColumn<bool>("big");
    QTest::newRow("a small folder") << false;
    QTest::newRow("a big one, read by several threads") << true;
}

// In a sticky folder open to all (as /tmp), a link of ours leads to what it
// names: to a folder or a hidden file, it is not listed. One another user
// planted there is listed as the name it is, never followed.
void FileListsTest::linksAreFollowedUnlessPlanted()
{
    QFETCH(bool, big);
    if (::geteuid() != 0)
        QSKIP("a link of another user is made by root");
    const QDir d(dir_->path());
    // Sets the sticky bit together with write permission for all, the two conditions under which
    // the owner of a link decides whether it is followed.
    QVERIFY(::chmod(QFile::encodeName(d.path()).constData(), 01777) == 0);
    QVERIFY(d.mkdir(QStringLiteral("sub")));
    touch(d.filePath(QStringLiteral("hidden.txt")));
    QVERIFY(platform::attributes::set(d.filePath(QStringLiteral("hidden.txt")), platform::attributes::kHidden));
    for (const char* owner : {"ours", "planted"}) {
        for (const char* target : {"sub", "hidden.txt"}) {
            const QByteArray link = QFile::encodeName(d.filePath(QStringLiteral("%1-to-%2").arg(owner, target)));
            // The target is a bare name, which the system looks up from the link's own folder, so
            // it does not matter where the process stands.
            QVERIFY(::symlink(target, link.constData()) == 0);
            // The call changes the owner of the link itself; chown would follow it and change the
            // target. Our own links keep the owner root, who also owns the folder.
            if (qstrcmp(owner, "planted") == 0)
                QVERIFY(::lchown(link.constData(), 65534, 65534) == 0);
        }
    }
    // Both links named ours are missing because they are followed, one to a folder and one to a
    // hidden file. The folder sub and hidden.txt itself are left out for the same two reasons.
    QStringList expected = {"planted-to-hidden.txt", "planted-to-sub"};
    if (big) {
        touchMany(d, kSharedOut);
        for (int i = 0; i < kSharedOut; ++i)
            expected << QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0'));
    }
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(platform::listFiles(d.path(), QStringLiteral("*.*")), expected);
}

void FileListsTest::listingLeavesTheCurrentFolder_data()
{
    QTest::addColumn<int>("more"); // plain files besides
    // The count takes the place of a yes or no, so the small row makes no extra files and the big
    // one makes enough for several threads.
    QTest::newRow("a small folder") << 0;
    QTest::newRow("a big one, read by several threads") << kSharedOut;
}

// Listing a folder leaves the process's current folder where it was, even
// one that was removed: other threads go by it meanwhile.
void FileListsTest::listingLeavesTheCurrentFolder()
{
    QFETCH(int, more);
    const QDir d(dir_->path());
    touchMany(d, more);
    touch(d.filePath(QStringLiteral("shown.txt")));
    touch(d.filePath(QStringLiteral("hidden.txt")));
    QVERIFY(platform::attributes::set(d.filePath(QStringLiteral("hidden.txt")), platform::attributes::kHidden));
    const QString elsewhere = d.filePath(QStringLiteral("elsewhere"));
    QVERIFY(d.mkdir(QStringLiteral("elsewhere")));
    const QString old = QDir::currentPath();
    // A failed check returns from the test at once, and the guard still brings the process back.
    // It holds old by reference, so old has to be declared before it.
    const auto back = qScopeGuard([&] { QDir::setCurrent(old); });
    // Identifies the current folder by its inode, which can still be read when the folder has been
    // removed and no path leads to it any more. A failed stat gives 0.
    auto currentInode = [] {
        struct stat st {};
        return ::stat(".", &st) == 0 ? st.st_ino : ino_t(0);
    };
    // The pass that removes the folder has to come last, because the first pass needs it to enter
    // and compare by path.
    for (const bool removed : {false, true}) {
        QVERIFY(QDir::setCurrent(elsewhere));
        const ino_t inode = currentInode();
        if (removed)
            QVERIFY(QDir(elsewhere).removeRecursively());
        // The mask picks one name out of the folder, so neither the thousands of plain files nor
        // the marked one have to be listed in the expected names.
        QCOMPARE(platform::listFiles(d.path(), QStringLiteral("s*")), QStringList({"shown.txt"}));
        QCOMPARE(currentInode(), inode);
        // Once the folder is removed it has no path to compare, and the inode above is the whole
        // check.
        if (!removed)
            QCOMPARE(QDir::currentPath(), elsewhere);
    }
}

void FileListsTest::rereadsOnlyWhenFolderOrMaskChanges()
{
    touch(dir_->filePath(QStringLiteral("one.txt")));
    platform::FileList list;
    list.setDirectory(dir_->path());
    QCOMPARE(list.names(), QStringList({"one.txt"}));

    // The disk now holds other files than the list shows. Setting the same folder and the mask the
    // list already has must not read it again, so one.txt stays in the list although it is gone.
    touch(dir_->filePath(QStringLiteral("two.txt")));
    QFile::remove(dir_->filePath(QStringLiteral("one.txt")));
    list.setDirectory(dir_->path());
    list.setMask(QStringLiteral("*.*"));
    QCOMPARE(list.names(), QStringList({"one.txt"})); // nothing changed, nothing read

    // A mask that differs forces a reading, and only now do the removed and the added file show.
    list.setMask(QStringLiteral("*txt"));
    QCOMPARE(list.names(), QStringList({"two.txt"}));
}

void FileListsTest::writesSelectionOrMaskIntoItsEdit()
{
    touch(dir_->filePath(QStringLiteral("a.txt")));
    touch(dir_->filePath(QStringLiteral("b.txt")));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
    platform::FileList list;
    QLineEdit edit;
    list.setDirectory(dir_->path());
    list.setEdit(&edit);
    // With no row chosen the edit shows the mask, here the one a new list starts with. The text is
    // selected whole, so that typing replaces it.
    QCOMPARE(edit.text(), QStringLiteral("*.*"));
    QCOMPARE(edit.selectedText(), edit.text());

    // Row 1 is b.txt, since the folder sub takes no row in a list of files.
    list.setCurrentIndex(list.model()->index(1, 0));
    QCOMPARE(edit.text(), QStringLiteral("b.txt"));
    QCOMPARE(edit.selectedText(), edit.text());

    // The new mask fills the list anew and the chosen row is lost, so the edit goes back from the
    // file's name to the mask. A new folder does the same further down.
    list.setMask(QStringLiteral("*txt"));
    QCOMPARE(edit.text(), QStringLiteral("*txt"));
    list.setCurrentIndex(list.model()->index(0, 0));
    QCOMPARE(edit.text(), QStringLiteral("a.txt"));
    list.setDirectory(dir_->filePath(QStringLiteral("sub")));
    QCOMPARE(edit.text(), QStringLiteral("*txt"));
    QCOMPARE(edit.selectedText(), edit.text());
}

void FileListsTest::makesItsFolderCurrent()
{
    platform::FileList list;
    list.setDirectory(dir_->path());
    // The system reports the current folder with its links resolved, so the expected path is
    // resolved as well; otherwise a temporary folder behind a link would fail here.
    QCOMPARE(QDir::currentPath(), QDir(dir_->path()).canonicalPath());

    // Rereading for a new mask makes the folder current again.
    QDir::setCurrent(startFolder_);
    list.setMask(QStringLiteral("*dat"));
    QCOMPARE(QDir::currentPath(), QDir(dir_->path()).canonicalPath());
}

void FileListsTest::folderListShowsPathThenSubfolders()
{
    const QDir d(dir_->path());
    for (const char* name : {"beta", "Alpha", "gamma", ".secret"})
        QVERIFY(d.mkdir(QString::fromLatin1(name)));
    touch(d.filePath(QStringLiteral("file.txt")));

    platform::FolderList folders;
    folders.setDirectory(d.path());
    // Each folder on the way takes a row of its own: /tmp/x gives the rows /, tmp and x, and the
    // current row is 2, that of x. The subfolders follow, sorted without regard to case, while
    // .secret and file.txt do not show.
    QStringList expected = d.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    expected.prepend(QStringLiteral("/"));
    const int current = int(expected.size()) - 1;
    expected << "Alpha" << "beta" << "gamma";
    QCOMPARE(itemTexts(folders), expected);
    QCOMPARE(folders.currentRow(), current);
}

void FileListsTest::folderListOpensOnEnterAndPassesTheFolderOn()
{
    const QDir d(dir_->path());
    QVERIFY(d.mkdir(QStringLiteral("inner")));
    touch(d.filePath(QStringLiteral("inner/x.txt")));

    platform::FolderList folders;
    platform::FileList files;
    QLabel label;
    // The width counts here: the label's text is expected to be shortened to these 153 pixels, the
    // width of the folder list and not of the label.
    folders.resize(153, 89);
    folders.setFileList(&files);
    folders.setLabel(&label);
    folders.setDirectory(d.path());
    QCOMPARE(files.directory(), d.path());

    // The subfolders come after the path, and inner is the only one, so it is the last row.
    folders.setCurrentRow(folders.count() - 1);
    QTest::keyClick(&folders, Qt::Key_Return);
    const QString inner = d.filePath(QStringLiteral("inner"));
    QCOMPARE(folders.directory(), inner);
    QCOMPARE(files.directory(), inner);
    QCOMPARE(files.names(), QStringList({"x.txt"}));
    QCOMPARE(label.text(), platform::minimizePath(inner, label.fontMetrics(), 153));
    QCOMPARE(QDir::currentPath(), QDir(inner).canonicalPath());

    // The row of a folder above goes back up.
    folders.setCurrentRow(0);
    // Key_Enter is the key of the number pad, and it must open a row as Key_Return does.
    QTest::keyClick(&folders, Qt::Key_Enter);
    QCOMPARE(folders.directory(), QStringLiteral("/"));
}

void FileListsTest::folderListKeepsItsFolderWhenTheNewOneCannotBeOpened()
{
    platform::FolderList folders;
    platform::FileList files;
    folders.setFileList(&files);
    folders.setDirectory(dir_->path());
    // Taken after the good folder is set, to show that the failed call leaves the rows as they
    // were, along with the folder and the file list joined to it.
    const QStringList before = itemTexts(folders);

    const QString missing = dir_->filePath(QStringLiteral("gone"));
    try {
        folders.setDirectory(missing);
        QFAIL("no error");
    } catch (const platform::Error& e) {
        QCOMPARE(e.text(), QStringLiteral("Cannot open folder \"%1\". No such file or directory").arg(missing));
    }
    QCOMPARE(folders.directory(), dir_->path());
    QCOMPARE(itemTexts(folders), before);
    QCOMPARE(files.directory(), dir_->path());
}

void FileListsTest::shortensThePathToTheWidth_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shortened");

    QTest::newRow("fits") << "/home/ali" << "/home/ali";
    // Folders go from the front, and /... stands for home, ali, documents and lessons. The last
    // two names just fill the width, so dropping one more would be too much.
    QTest::newRow("front folders dropped") << "/home/ali/documents/lessons/week-one/examples"
                                           << "/.../week-one/examples";
    QTest::newRow("root") << "/" << "/";
}

void FileListsTest::shortensThePathToTheWidth()
{
    QFETCH(QString, path);
    QFETCH(QString, shortened);
    QLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    // The width of the expected text: the shortening must stop there.
    const int width = metrics.horizontalAdvance(shortened);
    QCOMPARE(platform::minimizePath(path, metrics, width), shortened);

    // A last folder longer than the width by itself is cut at its end.
    const QString longName = QStringLiteral("/tmp/") + QString(200, QLatin1Char('x'));
    // The 200 letters are wider than 100 pixels, so dropping /tmp is not enough. What is left
    // begins with the name itself, with no /.../ before it.
    const QString cut = platform::minimizePath(longName, metrics, 100);
    QVERIFY(metrics.horizontalAdvance(cut) <= 100);
    QVERIFY(cut.startsWith(QStringLiteral("xxx")));
}

void FileListsTest::filterListGivesTheChosenMask()
{
    touch(dir_->filePath(QStringLiteral("notes.txt")));
    touch(dir_->filePath(QStringLiteral("mytxt")));
    touch(dir_->filePath(QStringLiteral("setup.exe")));
    platform::FileList files;
    files.setDirectory(dir_->path());
    platform::FilterList filters;
    filters.setFilter(kFilter);
    // Joining the lists hands over the mask of the first row at once, with no choice made by the
    // user.
    filters.setFileList(&files);

    QStringList descriptions;
    for (int i = 0; i < filters.count(); ++i)
        descriptions << filters.itemText(i);
    QCOMPARE(descriptions, QStringList({"كل الملفات", "ملفات نصية", "ملف تنفيذي", "ملف فيديو", "mp3"}));
    QCOMPARE(filters.currentIndex(), 0);
    QCOMPARE(files.mask(), QStringLiteral("*.*"));

    filters.setCurrentIndex(1);
    QCOMPARE(files.mask(), QStringLiteral("*txt"));
    QCOMPARE(files.names(), QStringList({"mytxt", "notes.txt"}));
    filters.setCurrentIndex(2);
    QCOMPARE(files.names(), QStringList({"setup.exe"}));
}

void FileListsTest::driveListFollowsAndRemembersTheFolder()
{
    platform::DriveList drives;
    platform::FolderList folders;
    drives.setFolderList(&folders);
    folders.setDirectory(dir_->path());

    // The root of the volume that holds the folder, which is also the value kept as the data of
    // its row in the drive list.
    const QString drive = platform::driveOf(dir_->path());
    QCOMPARE(drives.drive(), drive);
    QCOMPARE(drives.folderOf(drive), dir_->path());

    // Another drive opens at its root, or at the folder the list was left at
    // on it: the folder list began at the process's current folder, so the
    // drive of that folder (the root file system when the temporary folder is
    // a memory file system of its own) opens there. A drive not yet visited
    // is taken where there is one.
    const QString startDrive = platform::driveOf(startFolder_);
    // Takes the first readable volume that is not the folder's own, and trades it for a later one
    // only if it was the start drive. With the rows / as start drive, then /data, it takes /
    // first, then /data, and stops there.
    int other = -1;
    for (int i = 0; i < drives.count(); ++i) {
        const QString root = drives.itemData(i).toString();
        if (root == drive || !QDir(root).isReadable())
            continue;
        if (other < 0 || root != startDrive)
            other = i;
        if (root != startDrive)
            break;
    }
    if (other < 0)
        QSKIP("only one readable volume is mounted");
    const QString otherRoot = drives.itemData(other).toString();
    // Choosing a row from code does not send activated, which Qt keeps for a choice made by the
    // user, so the test sends the signal itself.
    drives.setCurrentIndex(other);
    emit drives.activated(other);
    QCOMPARE(folders.directory(), otherRoot == startDrive ? startFolder_ : otherRoot);
    QCOMPARE(drives.drive(), otherRoot);

    // Coming back to the first drive must open the temporary folder again and not the drive's
    // root, as the list remembers a folder for each drive.
    drives.setCurrentIndex(drives.findData(drive));
    emit drives.activated(drives.currentIndex());
    QCOMPARE(folders.directory(), dir_->path());
}

void FileListsTest::driveOfAnUndecodableMountPoint_data()
{
    QTest::addColumn<QByteArray>("name"); // the mount point's name, as bytes
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("lookAlike");
    // The byte FF can't occur in UTF-8, so it is shown as the four characters \xFF.
    QTest::newRow("alone") << QByteArray("m\xff") << QStringLiteral("m\\xFF") << false;
    // Qt then describes the look-alike folder as the volume.
    QTest::newRow("beside a folder Qt shows alike") << QByteArray("m\xff") << QStringLiteral("m\\xFF") << true;
    // Qt's root holds U+FFFD, which here is the name's own.
    QTest::newRow("a name holding U+FFFD itself") << QByteArray("m\xef\xbf\xbd") << QStringLiteral("m\uFFFD") << false;
}

// A volume mounted on a folder whose name is not UTF-8, or holds U+FFFD, is
// listed by its shown name, which leads back to that mount point.
void FileListsTest::driveOfAnUndecodableMountPoint()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shownName);
    QFETCH(bool, lookAlike);
    if (::geteuid() != 0)
        QSKIP("mounting a tmpfs needs root; run the tests as root to cover this");
    // Built as bytes, because a QString could not carry the byte FF through to mkdir and mount.
    const QByteArray point = QFile::encodeName(dir_->path()) + '/' + name;
    // Set up before the folder and the mount are made, so that a failed check or a skip cleans up
    // as well.
    const auto removed = qScopeGuard([&] { testsupport::removeTree(dir_->path()); });
    QVERIFY(::mkdir(point.constData(), 0755) == 0);
    if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno))));
    const QString shown = dir_->path() + QLatin1Char('/') + shownName;
    if (lookAlike)
        QVERIFY(QDir().mkdir(dir_->path() + QStringLiteral("/m\uFFFD")));

    // Both answers are gathered while the volume is mounted and checked after it is taken down. A
    // check made before that would return on failure and leave the mount standing.
    QStringList roots;
    for (const platform::Drive& d : platform::mountedDrives())
        roots << d.root;
    // The added /. asks about a place inside the volume, so the shown name has to be led back to
    // the real mount point.
    const QString driveOfInside = platform::driveOf(shown + QStringLiteral("/."));
    ::umount2(point.constData(), MNT_DETACH);
    QVERIFY2(roots.contains(shown), qPrintable(roots.join(QLatin1Char(' '))));
    QCOMPARE(driveOfInside, shown);
}

// The lists are widgets and need a QApplication, which this macro makes.
QTEST_MAIN(FileListsTest)
#include "tst_filelists.moc"
