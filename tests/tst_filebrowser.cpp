/*
 * Drives the file browser window, Form30, and the file attributes window, Form31, through their
 * own controls, and checks both what the controls show and what is left on the disk. A test fills
 * a fresh temporary folder, points a window's folder list at it with browse(), clicks or types as
 * a user would, and compares lists, edits and files. The windows are globals that live across the
 * tests, so cleanup() puts their filter, folder and visibility back, while the unlocked state of
 * Form31 carries over. Folder lists move the current folder of the whole process, which is why
 * bare file names work in the edits and why the starting folder is restored after each test. Files
 * whose names are not UTF-8 are made and read back through system calls, because a QString cannot
 * tell them apart.
 */
#include "Files.h"
#include "HeldWork.h"
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "browser/Unit1.h"
#include "levels/Unit28.h"
#include "levels/Unit29.h"
#include "levels/Unit30.h"
#include "levels/Unit31.h"
#include "platform/files/DriveList.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileList.h"
#include "platform/files/FilterList.h"
#include "platform/files/FolderList.h"
#include "platform/core/LongWork.h"
#include "platform/core/Messages.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace attributes = platform::attributes;

namespace {

// Looks a control up by object name and type. A missing one ends the whole run through qFatal, so
// callers use the result without a null check.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return c;
}

// Creates an empty file, or empties an existing one; the QFile closes it on leaving. A failed
// QVERIFY in a helper returns from the helper alone: the failure is recorded, but the calling test
// runs on.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// The file list's line of a name, clicked as the learner does.
void clickFile(platform::FileList* list, const QString& name)
{
    // indexOf gives -1 for a name that is not listed, which the next line turns into a failure
    // naming the file. The comparison is by the text shown, not by the bytes on disk.
    const int row = int(list->names().indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    const QModelIndex index = list->model()->index(row, 0);
    // The click goes to a point of the viewport, so the row has to be scrolled into view before
    // its rectangle is taken.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Opens a folder from the list. The list also holds the folders above the current one, so one text
// can match several lines; the last match is the lowest line, where the subfolders stand.
void doubleClickFolder(platform::FolderList* list, const QString& name)
{
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    const QRect rect = list->visualItemRect(items.last());
    // The plain click comes first because an item view takes a double click only on the item that
    // was pressed before it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Names as Qt decodes them, files and folders together, sorted. Hidden entries are left out since
// QDir::Hidden is not given, so tests of undecodable names use nativeEntries() instead.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The names in a folder as the system holds them, sorted, with each file's
// bytes and its extended attribute of hidden and system flags.
QStringList nativeEntries(const QString& folder)
{
    QStringList out;
    const QByteArray native = QFile::encodeName(folder);
    for (const QByteArray& name : testsupport::nativeNames(native)) {
        const QByteArray path = native + '/' + name;
        // Declared before the descriptor is opened and given AutoCloseHandle, so the descriptor
        // closes with f at the end of each turn. An entry that cannot be opened is still listed,
        // with empty bytes.
        QFile f;
        const int fd = ::open(path.constData(), O_RDONLY);
        QByteArray bytes;
        if (fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            bytes = f.readAll();
        char value[64] = {};
        // Only the presence of the attribute is reported, not its value. A missing attribute gives
        // -1 and an empty one 0, and both leave the mark off.
        const ssize_t n = ::getxattr(path.constData(), attributes::kXattrName, value, sizeof value);
        // The name goes in as hex so that bytes which are not text survive the comparison and can
        // be read in a failure message.
        out << QString::fromLatin1(name.toHex()) + QStringLiteral(" = ") + QString::fromLatin1(bytes)
                   + (n > 0 ? QStringLiteral(" +dosattrib") : QString());
    }
    return out;
}

// Three names that Qt's own conversion shows alike: a byte that is not UTF-8,
// a real U+FFFD, and another byte that is not UTF-8.
const QByteArray kByteName = "a\xff.txt";
// These three bytes are the UTF-8 form of U+FFFD, so this name is valid text. In byte order it
// comes first of the three, EF before FE before FF, and the expected lists of nativeEntries()
// follow that order.
const QByteArray kLookAlike = "a\xef\xbf\xbd.txt";
const QByteArray kOtherByte = "a\xfe.txt";

// Makes a file under the exact bytes of its name. The system call is used because QFile takes a
// QString, and the byte FF would not come through that conversion unchanged.
void writeNative(const QByteArray& folder, const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    // The bytes have to go in with a single write; a short write counts as a failure.
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// Builds the line nativeEntries() gives for a file, so the two formats must change together. For
// example, entry(kByteName, "ff", true) is "61ff2e747874 = ff +dosattrib".
QString entry(const QByteArray& name, const char* bytes, bool hidden = false)
{
    return QString::fromLatin1(name.toHex()) + QStringLiteral(" = ") + QLatin1String(bytes)
           + (hidden ? QStringLiteral(" +dosattrib") : QString());
}

} // namespace

// Qt Test runs the slots in the order they are declared, with init() and cleanup() around each
// data row. That order matters for Form31: the code test needs the window still locked, so it has
// to stand before the tests that call unlock().
class FileBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The file browser window.
    void browsingChainsTheListsAndTheCurrentFolder();
    void renameAndDeleteKeepTheirOldLines();
    void withoutAFileNothingIsRenamedOrDeleted_data();
    void withoutAFileNothingIsRenamedOrDeleted();
    void listedNamesActOnTheChosenFile_data();
    void listedNamesActOnTheChosenFile();
    void folderOfAnUndecodableNameIsEntered();
    void enterOnAFolderGoneSinceListedShowsTheError();
    void longReadMovesTheListsOnceTheFolderIsIn_data();
    void longReadMovesTheListsOnceTheFolderIsIn();

    // The file attributes window; the code comes first, the window stays
    // unlocked afterwards.
    void codeIsAcceptedAtItsThirdDigitAndAFourthIsRefused();
    void applyWritesTheWordOfTheTicks_data();
    void applyWritesTheWordOfTheTicks();
    void showTicksTheBoxesOfTheFile_data();
    void showTicksTheBoxesOfTheFile();
    void failedQueryIsReportedAndLeavesTheBoxes_data();
    void failedQueryIsReportedAndLeavesTheBoxes();
    void hiddenFileStaysListedUntilTheFilterChanges();
    void attributesOfTheChosenUndecodableName();

    void backButtonsLeadToTheirPages();

private:
    // Puts the window's folder list at the temporary folder.
    void browse(QWidget* window);
    // Does nothing when an earlier test has already unlocked the window, so any test that presses
    // the apply button can call it first.
    void unlock();
    // The order read-only, hidden, archive is shared by setTicks(), ticks() and the data tables,
    // and matches CheckBox1 to CheckBox3.
    void setTicks(bool readOnly, bool hidden, bool archive);
    QList<bool> ticks() const;

    // Held by pointer so that cleanup() can destroy the folder at a chosen moment, after the
    // windows have left it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString startFolder_;
};

void FileBrowserTest::init()
{
    // Has to be noted before browse() is called, since that moves the current folder of the
    // process.
    startFolder_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void FileBrowserTest::cleanup()
{
    // Both windows leave the temporary folder before it goes.
    for (QWidget* w : {static_cast<QWidget*>(Form30), static_cast<QWidget*>(Form31)}) {
        // Index 0 is the filter with the mask "*.*". A test that ended on another filter would
        // otherwise hide files from the next one.
        child<platform::FilterList>(w, "FilterComboBox1")->setCurrentIndex(0);
        child<platform::FolderList>(w, "d1")->setDirectory(startFolder_);
        platform::hideWindow(w);
    }
    // The folder lists have changed the current folder on their way, so it is set outright here;
    // the process must not stand in a folder about to be removed.
    QDir::setCurrent(startFolder_);
    // Some tests leave names that a QString does not carry back to the same bytes, and
    // QTemporaryDir removes its content by QString paths. The helper therefore clears the tree
    // before the object goes.
    testsupport::removeTree(dir_->path());
    dir_.reset();
}

void FileBrowserTest::browse(QWidget* window)
{
    // Callers compare the lists as soon as browse() returns, so they rely on a small folder being
    // read in place, within the call to setDirectory().
    platform::showWindow(window);
    child<platform::FolderList>(window, "d1")->setDirectory(dir_->path());
}

// Follows one change of folder through the controls hanging on it: folder list, file list, edit,
// label, drive box, and finally the current folder of the process.
void FileBrowserTest::browsingChainsTheListsAndTheCurrentFolder()
{
    const QDir d(dir_->path());
    touch(d.filePath(QStringLiteral("a.txt")));
    touch(d.filePath(QStringLiteral("b.txt")));
    QVERIFY(d.mkdir(QStringLiteral("sub")));
    touch(d.filePath(QStringLiteral("sub/c.txt")));
    auto* d1 = child<platform::FolderList>(Form30, "d1");
    auto* files = child<platform::FileList>(Form30, "FileListBox1");
    auto* edit1 = child<QLineEdit>(Form30, "Edit1");
    auto* label1 = child<QLabel>(Form30, "Label1");

    // From its creation the label shows the folder the list started at.
    QVERIFY(!label1->text().isEmpty());
    // The expected text is made with the label's own font metrics, so the check holds whatever
    // font the machine supplies.
    QCOMPARE(label1->text(), platform::minimizePath(d1->directory(), label1->fontMetrics(), 153));

    browse(Form30);
    QCOMPARE(files->names(), QStringList({"a.txt", "b.txt"}));
    // With no file chosen the edit shows the mask of the filter, which is why other tests treat
    // "*.*" as the state without a file.
    QCOMPARE(edit1->text(), QStringLiteral("*.*"));
    QCOMPARE(label1->text(), platform::minimizePath(d.path(), label1->fontMetrics(), 153));
    QCOMPARE(child<platform::DriveList>(Form30, "DriveComboBox1")->drive(), platform::driveOf(d.path()));

    clickFile(files, QStringLiteral("b.txt"));
    QCOMPARE(edit1->text(), QStringLiteral("b.txt"));
    // The whole name must be selected, so that typing replaces it.
    QCOMPARE(edit1->selectedText(), edit1->text());

    doubleClickFolder(d1, QStringLiteral("sub"));
    const QString sub = d.filePath(QStringLiteral("sub"));
    QCOMPARE(d1->directory(), sub);
    QCOMPARE(files->names(), QStringList({"c.txt"}));
    QCOMPARE(edit1->text(), QStringLiteral("*.*"));
    QCOMPARE(edit1->selectedText(), edit1->text());
    QCOMPARE(label1->text(), platform::minimizePath(sub, label1->fontMetrics(), 153));
    // The system reports the current folder with symbolic links resolved, and the temporary folder
    // may lie behind one, hence the canonical path.
    QCOMPARE(QDir::currentPath(), QDir(sub).canonicalPath());

    // A bare name typed into the file operations window lands in the folder shown.
    child<QLineEdit>(Form28, "Edit4")->setText(QStringLiteral("made.dat"));
    // Form28 is not shown here. click() needs no mouse position, so the button works while its
    // window is hidden.
    child<QPushButton>(Form28, "Button3")->click();
    QVERIFY(QFile::exists(d.filePath(QStringLiteral("sub/made.dat"))));
}

// Six rows: three moments for Esc, each with and without a change of filter during the read.
void FileBrowserTest::longReadMovesTheListsOnceTheFolderIsIn_data()
{
    QTest::addColumn<QString>("esc"); // where the read is when Esc is pressed; "" never
    QTest::addColumn<bool>("filter"); // another filter chosen while the folder is read
    for (const bool filter : {false, true}) {
        const char* with = filter ? ", the filter changed meanwhile" : "";
        QTest::addRow("let alone%s", with) << "" << filter;
        QTest::addRow("Esc while the folder is read%s", with) << "reading" << filter;
        QTest::addRow("Esc once it is read, before it is shown%s", with) << "read" << filter;
    }
}

// A folder read past its moment leaves the four lists, the label, the edit
// and the current folder as they were, under a bar along the file list's
// foot, until the names are in; then they all move together, as a read in
// place moves them. A filter chosen meanwhile is read into the same move.
// Esc, wherever the read has come to, leaves everything as before the
// double click, the filter chosen meanwhile too.
void FileBrowserTest::longReadMovesTheListsOnceTheFolderIsIn()
{
    QFETCH(QString, esc);
    QFETCH(bool, filter);
    const QDir d(dir_->path());
    touch(d.filePath(QStringLiteral("a.txt")));
    QVERIFY(d.mkdir(QStringLiteral("big")));
    // Created out of order, so that the sorted list expected at the end cannot come from the order
    // of creation.
    for (const char* name : {"z.txt", "x.txt", "y.dat"})
        touch(d.filePath(QStringLiteral("big/") + QLatin1String(name)));
    auto* d1 = child<platform::FolderList>(Form30, "d1");
    auto* files = child<platform::FileList>(Form30, "FileListBox1");
    auto* filters = child<platform::FilterList>(Form30, "FilterComboBox1");
    auto* edit1 = child<QLineEdit>(Form30, "Edit1");
    auto* label1 = child<QLabel>(Form30, "Label1");
    browse(Form30);
    clickFile(files, QStringLiteral("a.txt"));
    const QString labelBefore = label1->text();

    platform::LongWork* work = files->readingWork();
    // The hold must be in place before the double click starts the read. It sits in an optional so
    // that it can be dropped midway through the test, before the final state is checked.
    std::optional<testsupport::HeldWork> held(std::in_place, work);
    doubleClickFolder(d1, QStringLiteral("big"));
    QVERIFY(held->waitUntilHeld());
    // The combo box moves to the second filter at once, but the file list keeps its old mask until
    // the read is in, which asBefore() checks.
    if (filter)
        filters->setCurrentIndex(1);
    QVERIFY(files->reading());
    // The bar comes up only after a delay and its pointer may be null until then, so the condition
    // is polled.
    QTRY_VERIFY(work->bar() && work->bar()->isVisible());
    // QRect::bottom() is the last row inside the rectangle. For a list whose bottom is 200 the bar
    // covers rows 190 to 200, 11 in height, and ends level with the list.
    QCOMPARE(work->bar()->geometry(), QRect(files->x(), files->geometry().bottom() - 10, files->width(), 11));
    // Used twice: while the read is held, and again after Esc. The filter box is not compared here
    // because it differs between those two moments. A failed QCOMPARE leaves the lambda, not the
    // test, but is still recorded.
    const auto asBefore = [&] {
        QCOMPARE(d1->directory(), d.path());
        QCOMPARE(label1->text(), labelBefore);
        QCOMPARE(files->names(), QStringList({"a.txt"}));
        QCOMPARE(files->mask(), QStringLiteral("*.*"));
        QCOMPARE(edit1->text(), QStringLiteral("a.txt"));
        QCOMPARE(QDir::currentPath(), QDir(d.path()).canonicalPath());
    };
    asBefore();

    Form30->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form30));
    // In this row the worker is still held, so Esc arrives before the names are in.
    if (esc == QLatin1String("reading"))
        QTest::keyClick(files, Qt::Key_Escape);
    held->letGo();
    if (esc == QLatin1String("read")) {
        // Here the worker has been let go and has finished, but the lists have not moved yet.
        // Without this wait the key could fall into the reading phase and repeat the row before.
        QVERIFY(testsupport::waitForWorkers(work));
        QTest::keyClick(files, Qt::Key_Escape);
    }
    held.reset();
    QTRY_VERIFY(!files->reading() && !work->working());
    // A result already queued when Esc was pressed gets its turn here. Checking earlier would miss
    // a cancelled read that still moves the lists.
    QVERIFY(testsupport::runQueuedWork());
    QVERIFY(!work->bar()->isVisible());
    if (!esc.isEmpty()) {
        asBefore();
        // Esc undoes the choice of filter as well, so the box returns from 1 to 0.
        QCOMPARE(filters->currentIndex(), 0);
        return;
    }
    const QString big = d.filePath(QStringLiteral("big"));
    QCOMPARE(d1->directory(), big);
    QCOMPARE(label1->text(), platform::minimizePath(big, label1->fontMetrics(), 153));
    // The second filter has the mask "*txt", so y.dat drops out and x.txt and z.txt stay.
    QCOMPARE(files->names(), filter ? QStringList({"x.txt", "z.txt"}) : QStringList({"x.txt", "y.dat", "z.txt"}));
    QCOMPARE(edit1->text(), filter ? QStringLiteral("*txt") : QStringLiteral("*.*"));
    QCOMPARE(QDir::currentPath(), QDir(big).canonicalPath());
    QCOMPARE(filters->currentIndex(), filter ? 1 : 0);
}

// Neither button makes the window read the folder again, so the list goes on showing the old names
// until something else causes a read.
void FileBrowserTest::renameAndDeleteKeepTheirOldLines()
{
    const QDir d(dir_->path());
    touch(d.filePath(QStringLiteral("a.txt")));
    touch(d.filePath(QStringLiteral("b.txt")));
    auto* files = child<platform::FileList>(Form30, "FileListBox1");
    browse(Form30);

    // Any dialog raised inside the lambda is collected; an empty result means that both actions
    // went through in silence. The second clickFile() also depends on the list still holding the
    // line of b.txt after the rename.
    const QList<testsupport::Modal> seen = testsupport::withModals([&] {
        clickFile(files, QStringLiteral("a.txt"));
        child<QLineEdit>(Form30, "Edit2")->setText(QStringLiteral("renamed"));
        QTest::mouseClick(child<QPushButton>(Form30, "Button1"), Qt::LeftButton);
        clickFile(files, QStringLiteral("b.txt"));
        QTest::mouseClick(child<QPushButton>(Form30, "Button2"), Qt::LeftButton);
    });
    QVERIFY(seen.isEmpty());
    // The new name has no extension: the old one is not carried over.
    QCOMPARE(entries(d.path()), QStringList({"renamed"}));
    QCOMPARE(files->names(), QStringList({"a.txt", "b.txt"}));

    auto* filters = child<platform::FilterList>(Form30, "FilterComboBox1");
    // Choosing the index a combo box already has changes nothing, so the test goes to the other
    // filter and back to make the list read the folder anew.
    filters->setCurrentIndex(1);
    filters->setCurrentIndex(0);
    QCOMPARE(files->names(), QStringList({"renamed"}));
}

// Cases in which a press must leave the folder's names unchanged and show no dialog: a mask
// instead of a file, an empty or taken new name, and folders, which the delete button leaves
// alone.
void FileBrowserTest::withoutAFileNothingIsRenamedOrDeleted_data()
{
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("button");

    QTest::newRow("rename the mask") << "*.*" << "new.txt" << "Button1";
    QTest::newRow("delete the mask") << "*.*" << "" << "Button2";
    QTest::newRow("rename to an empty name") << "a.txt" << "" << "Button1";
    QTest::newRow("rename onto an existing name") << "a.txt" << "keep" << "Button1";
    QTest::newRow("delete a folder") << "welcome" << "" << "Button2";
    // The "@" is replaced by the temporary folder in the test, as that path is not known when the
    // rows are built.
    QTest::newRow("delete a folder by its path") << "@/welcome" << "" << "Button2";
}

void FileBrowserTest::withoutAFileNothingIsRenamedOrDeleted()
{
    QFETCH(QString, edit1);
    QFETCH(QString, edit2);
    QFETCH(QString, button);
    const QDir d(dir_->path());
    touch(d.filePath(QStringLiteral("a.txt")));
    touch(d.filePath(QStringLiteral("keep")));
    QVERIFY(d.mkdir(QStringLiteral("welcome")));
    const QStringList before = entries(d.path());
    browse(Form30);

    // Set after browse(), which fills this edit with the mask. The replacement alters the fetched
    // copy of the row, turning "@/welcome" into an absolute path.
    child<QLineEdit>(Form30, "Edit1")->setText(edit1.replace(QLatin1Char('@'), d.path()));
    child<QLineEdit>(Form30, "Edit2")->setText(edit2);
    const QList<testsupport::Modal> seen = testsupport::withModals(
        [&] { QTest::mouseClick(child<QPushButton>(Form30, button.toLatin1().constData()), Qt::LeftButton); });
    QVERIFY(seen.isEmpty());
    QCOMPARE(entries(d.path()), before);
}

void FileBrowserTest::listedNamesActOnTheChosenFile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");

    // The content of each file tells which one it was: "ff" belongs to kByteName. It is gone after
    // the delete, and after the rename it turns up under renamed.txt.
    QTest::newRow("delete") << "Button2" << QStringList({entry(kLookAlike, "look-alike"), entry(kOtherByte, "fe")});
    QTest::newRow("rename") << "Button1"
                            << QStringList({entry(kLookAlike, "look-alike"), entry(kOtherByte, "fe"),
                                            entry("renamed.txt", "ff")});
}

// Names that are not UTF-8 are listed each by a text of its own, and the
// name picked from the list is the one file renamed or deleted.
void FileBrowserTest::listedNamesActOnTheChosenFile()
{
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    writeNative(QFile::encodeName(dir_->path()), kByteName, "ff");
    writeNative(QFile::encodeName(dir_->path()), kLookAlike, "look-alike");
    writeNative(QFile::encodeName(dir_->path()), kOtherByte, "fe");
    auto* files = child<platform::FileList>(Form30, "FileListBox1");
    browse(Form30);
    // The list sorts by the shown text, not by bytes. The backslash comes before U+FFFD, so the
    // two escaped names stand first, although EF is the lowest of the three bytes on disk.
    QCOMPARE(files->names(), QStringList({"a\\xFE.txt", "a\\xFF.txt", "a\uFFFD.txt"}));

    // The doubled backslash makes this the visible text: a backslash, an x and two hex digits,
    // nine characters in all with the rest. It is not the byte itself.
    clickFile(files, QStringLiteral("a\\xFF.txt"));
    QCOMPARE(child<QLineEdit>(Form30, "Edit1")->text(), QStringLiteral("a\\xFF.txt"));
    // Filled in for both rows, but it has a part only in the rename.
    child<QLineEdit>(Form30, "Edit2")->setText(QStringLiteral("renamed.txt"));
    QTest::mouseClick(child<QPushButton>(Form30, button.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(nativeEntries(dir_->path()), after);
}

// The folder list shows such a folder by a text of its own too, and opening
// it makes that very folder the current one.
void FileBrowserTest::folderOfAnUndecodableNameIsEntered()
{
    const QByteArray folder = QFile::encodeName(dir_->path()) + "/d\xff";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    // An empty folder whose name Qt's conversion would show like the first one. Landing in it by
    // mistake would give an empty file list instead of inside.txt.
    QVERIFY(::mkdir((QFile::encodeName(dir_->path()) + "/d\xef\xbf\xbd").constData(), 0755) == 0);
    writeNative(folder, "inside.txt", "in");
    auto* d1 = child<platform::FolderList>(Form30, "d1");
    browse(Form30);

    doubleClickFolder(d1, QStringLiteral("d\\xFF"));
    QCOMPARE(child<platform::FileList>(Form30, "FileListBox1")->names(), QStringList({"inside.txt"}));
    char here[4096] = {};
    // Asked from the system, since QDir::currentPath() would give a decoded name in which the byte
    // FF is lost. getcwd() returns null when the path does not fit the buffer.
    QVERIFY(::getcwd(here, sizeof here));
    QCOMPARE(QByteArray(here).toHex(), QByteArray(QFile::encodeName(QDir(dir_->path()).canonicalPath()) + "/d\xff").toHex());
    // Back to the folder above, from the path shown at the top of the list.
    doubleClickFolder(d1, QDir(dir_->path()).dirName());
    QCOMPARE(d1->directory(), dir_->path());
}

void FileBrowserTest::enterOnAFolderGoneSinceListedShowsTheError()
{
    const QDir d(dir_->path());
    QVERIFY(d.mkdir(QStringLiteral("gone")));
    auto* d1 = child<platform::FolderList>(Form30, "d1");
    browse(Form30);
    const QList<QListWidgetItem*> items = d1->findItems(QStringLiteral("gone"), Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    // The line is made current while the folder still exists; the folder is removed afterwards, so
    // the list holds a line with nothing behind it when Return is pressed.
    d1->setCurrentItem(items.last());
    QVERIFY(d.rmdir(QStringLiteral("gone")));

    d1->setFocus();
    const QList<testsupport::Modal> modals = testsupport::withModals([&] { QTest::keyClick(d1, Qt::Key_Return); });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals.first().objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(modals.first().text.contains(d.filePath(QStringLiteral("gone"))), qPrintable(modals.first().text));
    // The failed move must leave the list at the folder it was in.
    QCOMPARE(d1->directory(), dir_->path());
}

void FileBrowserTest::unlock()
{
    auto* edit2 = child<QLineEdit>(Form31, "Edit2");
    // The code edit is disabled once the code has been accepted, so its state tells whether there
    // is anything left to do.
    if (!edit2->isEnabled())
        return;
    // A wrong code may still fill the edit, and no further digit would be taken then.
    edit2->clear();
    // Accepting the code raises a message box; withModals() deals with it so that the typing can
    // finish.
    testsupport::withModals([&] { QTest::keyClicks(edit2, QString::fromUtf8(settings::kAttributeCode)); });
    QVERIFY(child<QPushButton>(Form31, "Button2")->isEnabled());
}

// Changes the boxes alone. The file is touched when Button2 is pressed, and Button1 sets the boxes
// from the file.
void FileBrowserTest::setTicks(bool readOnly, bool hidden, bool archive)
{
    child<QCheckBox>(Form31, "CheckBox1")->setChecked(readOnly);
    child<QCheckBox>(Form31, "CheckBox2")->setChecked(hidden);
    child<QCheckBox>(Form31, "CheckBox3")->setChecked(archive);
}

QList<bool> FileBrowserTest::ticks() const
{
    return {child<QCheckBox>(Form31, "CheckBox1")->isChecked(), child<QCheckBox>(Form31, "CheckBox2")->isChecked(),
            child<QCheckBox>(Form31, "CheckBox3")->isChecked()};
}

void FileBrowserTest::codeIsAcceptedAtItsThirdDigitAndAFourthIsRefused()
{
    auto* edit2 = child<QLineEdit>(Form31, "Edit2");
    auto* button2 = child<QPushButton>(Form31, "Button2");
    // Holds only while no earlier test has unlocked the window.
    QVERIFY(edit2->isEnabled());
    QVERIFY(!button2->isEnabled());
    platform::showWindow(Form31);
    const QString code = QString::fromUtf8(settings::kAttributeCode);
    // The indexing and splitting below count on exactly three digits.
    QCOMPARE(code.size(), 3);
    QCOMPARE(child<QLabel>(Form31, "Label8")->text(), QStringLiteral("كلمة السر هي    ") + code);

    // A wrong code: its fourth character is refused, nothing is shown.
    QString wrong = code;
    // Raises the last digit by one, with 9 going round to 0, so the result is always a single
    // digit that differs from the right one: 4 becomes 5.
    wrong[2] = QChar(u'0' + (code[2].digitValue() + 1) % 10);
    QList<testsupport::Modal> seen = testsupport::withModals([&] { QTest::keyClicks(edit2, wrong + QLatin1Char('7')); });
    QVERIFY(seen.isEmpty());
    QCOMPARE(edit2->text(), wrong);
    QVERIFY(!button2->isEnabled());

    edit2->clear();
    // Typed in two parts to show that the first two digits do nothing and that the third alone
    // sets off the message, without Enter or a button.
    seen = testsupport::withModals([&] { QTest::keyClicks(edit2, code.left(2)); });
    QVERIFY(seen.isEmpty());
    seen = testsupport::withModals([&] { QTest::keyClicks(edit2, code.mid(2)); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, QStringLiteral("ShowMessage"));
    QCOMPARE(seen[0].text, QStringLiteral("إنتبه عند النقر على زر تطبيق سوف يصبح الملف المحدد ملف نظام"));
    QVERIFY(button2->isEnabled());
    QVERIFY(!edit2->isEnabled());
}

// In these words 0x01 is read-only, 0x02 hidden and 0x20 archive. The hidden tick gives 0x06, that
// is hidden with the system bit 0x04, and it displaces read-only: both ticked still give 0x06.
// Archive is added to either, so all three ticks give 0x06 | 0x20 = 0x26.
void FileBrowserTest::applyWritesTheWordOfTheTicks_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<quint32>("word");

    QTest::newRow("none") << false << false << false << 0x00u;
    QTest::newRow("read-only") << true << false << false << 0x01u;
    QTest::newRow("hidden") << false << true << false << 0x06u;
    QTest::newRow("read-only, hidden") << true << true << false << 0x06u;
    QTest::newRow("archive") << false << false << true << 0x20u;
    QTest::newRow("read-only, archive") << true << false << true << 0x21u;
    QTest::newRow("hidden, archive") << false << true << true << 0x26u;
    QTest::newRow("all three") << true << true << true << 0x26u;
}

void FileBrowserTest::applyWritesTheWordOfTheTicks()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, hidden);
    QFETCH(bool, archive);
    QFETCH(quint32, word);
    const QString path = dir_->filePath(QStringLiteral("f.txt"));
    touch(path);
    // Start from the opposite, so that every bit has to be written; the
    // file may be hidden then, so its name is typed.
    QVERIFY(attributes::set(path, ~word & 0x27));
    unlock();
    browse(Form31);
    child<QLineEdit>(Form31, "Edit1")->setText(QStringLiteral("f.txt"));

    setTicks(readOnly, hidden, archive);
    QTest::mouseClick(child<QPushButton>(Form31, "Button2"), Qt::LeftButton);
    QCOMPARE(attributes::get(path).word, word);

    // The window reads back what it wrote.
    setTicks(!(word & 0x01), !(word & 0x02), !(word & 0x20));
    QTest::mouseClick(child<QPushButton>(Form31, "Button1"), Qt::LeftButton);
    QCOMPARE(ticks(), QList<bool>({bool(word & 0x01), bool(word & 0x02), bool(word & 0x20)}));
}

// Files here have no attributes set by the window, so the ticks follow from the file itself: its
// permissions, a leading dot in its name, and whether it is a folder. A name ending in "/" tells
// the test to make a folder.
void FileBrowserTest::showTicksTheBoxesOfTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("ticked");

    QTest::newRow("new file: archive only") << "plain.txt" << 0644 << QList<bool>({false, false, true});
    QTest::newRow("no write permission") << "locked.txt" << 0444 << QList<bool>({true, false, true});
    QTest::newRow("dot file") << ".config" << 0644 << QList<bool>({false, true, true});
    QTest::newRow("folder") << "folder/" << 0755 << QList<bool>({false, false, false});
}

void FileBrowserTest::showTicksTheBoxesOfTheFile()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QList<bool>, ticked);
    const QString path = dir_->filePath(name);
    if (name.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkdir(path));
    else
        touch(path);
    ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
    browse(Form31);

    child<QLineEdit>(Form31, "Edit1")->setText(name);
    // Each box starts opposite to its expected state, so each has to be changed by the press.
    setTicks(!ticked[0], !ticked[1], !ticked[2]);
    QTest::mouseClick(child<QPushButton>(Form31, "Button1"), Qt::LeftButton);
    QCOMPARE(ticks(), ticked);
}

void FileBrowserTest::failedQueryIsReportedAndLeavesTheBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no file selected: the mask") << "*.*";
    QTest::newRow("missing file") << "gone.txt";
    QTest::newRow("empty name") << "";
}

void FileBrowserTest::failedQueryIsReportedAndLeavesTheBoxes()
{
    QFETCH(QString, name);
    browse(Form31);
    child<QLineEdit>(Form31, "Edit1")->setText(name);
    // A mixed pattern, so that clearing or ticking the boxes together on failure would be noticed.
    setTicks(true, false, true);

    const QList<testsupport::Modal> seen = testsupport::withModals(
        [&] { QTest::mouseClick(child<QPushButton>(Form31, "Button1"), Qt::LeftButton); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(seen[0].icon, int(QMessageBox::Critical));
    // The mask, the missing file and the empty name are each reported as ENOENT. The expected text
    // comes from the same functions the program has, so the next line also checks for the wording
    // itself.
    QCOMPARE(seen[0].text, platform::errorBoxText(attributes::queryError(name, ENOENT)));
    QVERIFY(seen[0].text.contains(QStringLiteral("لا يوجد ملف أو مجلد بهذا الاسم")));
    QCOMPARE(ticks(), QList<bool>({true, false, true}));
}

// Hiding a file does not refresh the list; the file disappears at the next read of the folder.
void FileBrowserTest::hiddenFileStaysListedUntilTheFilterChanges()
{
    touch(dir_->filePath(QStringLiteral("h.txt")));
    touch(dir_->filePath(QStringLiteral("v.txt")));
    unlock();
    browse(Form31);
    auto* files = child<platform::FileList>(Form31, "FileListBox1");
    clickFile(files, QStringLiteral("h.txt"));
    setTicks(false, true, false);
    QTest::mouseClick(child<QPushButton>(Form31, "Button2"), Qt::LeftButton);
    QCOMPARE(files->names(), QStringList({"h.txt", "v.txt"}));

    auto* filters = child<platform::FilterList>(Form31, "FilterComboBox1");
    // The second filter matches both names, so h.txt is missing here because it is hidden, not
    // because of the mask.
    filters->setCurrentIndex(1);
    QCOMPARE(files->names(), QStringList({"v.txt"}));
    filters->setCurrentIndex(0);
    QCOMPARE(files->names(), QStringList({"v.txt"}));
    // The file browser does not list it either.
    browse(Form30);
    QCOMPARE(child<platform::FileList>(Form30, "FileListBox1")->names(), QStringList({"v.txt"}));
}

// The attributes window reads and writes the attributes of the file picked
// from its list, not of another file that Qt's conversion shows alike.
void FileBrowserTest::attributesOfTheChosenUndecodableName()
{
    writeNative(QFile::encodeName(dir_->path()), kByteName, "ff");
    writeNative(QFile::encodeName(dir_->path()), kLookAlike, "look-alike");
    unlock();
    browse(Form31);
    auto* files = child<platform::FileList>(Form31, "FileListBox1");
    clickFile(files, QStringLiteral("a\\xFF.txt"));
    // The hidden tick makes the window store the extended attribute, which nativeEntries() then
    // marks on the one file it was written to.
    setTicks(false, true, true);
    QTest::mouseClick(child<QPushButton>(Form31, "Button2"), Qt::LeftButton);
    QCOMPARE(nativeEntries(dir_->path()), QStringList({entry(kLookAlike, "look-alike"), entry(kByteName, "ff", true)}));

    // Ticks opposite to what was written, so the values compared below must have come from the
    // file. Had the look-alike been read, the hidden box would stay clear.
    setTicks(true, false, false);
    QTest::mouseClick(child<QPushButton>(Form31, "Button1"), Qt::LeftButton);
    QCOMPARE(ticks(), QList<bool>({false, true, true}));
}

void FileBrowserTest::backButtonsLeadToTheirPages()
{
    platform::showWindow(Form30);
    QTest::mouseClick(child<QPushButton>(Form30, "Button3"), Qt::LeftButton);
    QVERIFY(Form29->isVisible());
    QVERIFY(!Form30->isVisible());

    // Opened from the main window, the back button still leads to the level page.
    platform::hideWindow(Form29);
    platform::showWindow(Form31);
    // Hidden so that its visibility at the end can be put down to Button4.
    platform::hideWindow(Form1);
    auto* back = child<QPushButton>(Form31, "Button3");
    QCOMPARE(back->text(), QStringLiteral("السابق"));
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(Form29->isVisible());
    QVERIFY(!Form31->isVisible());

    // Form29 was brought up by the previous button, so it is put away before the attributes window
    // is opened for the last one.
    platform::hideWindow(Form29);
    platform::showWindow(Form31);
    QTest::mouseClick(child<QPushButton>(Form31, "Button4"), Qt::LeftButton);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form31->isVisible());
}

TUTOR_TEST_MAIN(FileBrowserTest)
#include "tst_filebrowser.moc"
