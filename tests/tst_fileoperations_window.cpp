// The file operations example window: its bands as designed, and each button
// acting on the names typed into its edits, relative to the current folder.
#include "Files.h"
#include "HeldWork.h"
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "platform/core/LongWork.h"
#include "platform/core/Window.h"
#include "shell/Registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using testsupport::window;

// Looks the control up by object name under the Form28 window. The result is null when no child
// has both that name and the class T, so asking for a QPushButton called "Edit1" finds nothing.
template <class T>
T* control(const char* name)
{
    return window("Form28")->findChild<T*>(QLatin1String(name));
}

// The files of the current folder with their bytes.
QMap<QString, QByteArray> files()
{
    // A map sorts by name, so two folders compare equal whatever order their files were listed or
    // made in.
    QMap<QString, QByteArray> all;
    // A QDir without a path is the current folder, so the result follows QDir::setCurrent. Hidden
    // files are listed too, which makes a dot file left behind by an operation show up as a
    // difference; subfolders are left out.
    for (const QString& name : QDir().entryList(QDir::Files | QDir::Hidden)) {
        QFile f(name);
        all[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }
    return all;
}

const QString kEquals(112, QLatin1Char('='));
// What a created file is expected to hold. It differs from the memo's "yazren tuzmerani", so the
// create rows would fail if the button wrote the memo's text. The bytes are all below 0x80 and
// therefore survive the trip through the QString lists of the data table and back by toUtf8.
const QByteArray kComponentFile = QByteArray::fromHex("020a060f") + "yazre tuzmerani";

} // namespace

class FileOperationsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAsDesigned();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void buttonsActOnTheTypedNames_data();
    void buttonsActOnTheTypedNames();
    void relativeNamesFollowTheCurrentFolder();
    void longCopyLeavesTheDestinationUntilItIsWhole_data();
    void longCopyLeavesTheDestinationUntilItIsWhole();
    void longCopyThatFailsTellsOfItLater();
    void backShowsTheIntermediatePageAndKeepsTheEdits();

private:
    // The current folder belongs to the whole process, so the one found at the start is kept for
    // cleanup() to return to.
    QString startFolder_;
    // Made in init() and deleted in cleanup(), which gives each test function and data row a
    // folder of its own.
    QTemporaryDir* dir_ = nullptr;
    // Object name of each edit and the text it held before a case typed into it.
    QMap<QString, QString> designedTexts_;
};

void FileOperationsWindowTest::initTestCase()
{
    // The start folder and the edits' texts have to be read here, ahead of the first init(), which
    // changes the folder and writes the texts back.
    startFolder_ = QDir::currentPath();
    for (QLineEdit* edit : window("Form28")->findChildren<QLineEdit*>())
        designedTexts_[edit->objectName()] = edit->text();
    platform::showWindow(window("Form28"));
    QVERIFY(QTest::qWaitForWindowExposed(window("Form28")));
}

// Each case starts in an empty folder of its own, with the edits as designed.
void FileOperationsWindowTest::init()
{
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    // Rows that type nothing rely on this: their buttons then act on the designed names and not on
    // what the previous row left in the edits.
    for (auto it = designedTexts_.cbegin(); it != designedTexts_.cend(); ++it)
        control<QLineEdit>(it.key().toLatin1().constData())->setText(it.value());
}

void FileOperationsWindowTest::cleanup()
{
    // Leaves the temporary folder before it is deleted. From here on its files have to be named by
    // full path, as the loop below does.
    QDir::setCurrent(startFolder_);
    // Gives the files write permission back, since some rows make one read-only. Files inside
    // subfolders are not reached.
    for (const QString& name : QDir(dir_->path()).entryList(QDir::Files))
        ::chmod(QFile::encodeName(dir_->filePath(name)).constData(), 0644);
    delete dir_;
    dir_ = nullptr;
}

void FileOperationsWindowTest::windowAsDesigned()
{
    QWidget* w = window("Form28");
    QCOMPARE(w->windowTitle(), QString());
    QCOMPARE(w->size(), QSize(688, 444));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->pos(), QPoint(251, 158));

    auto* memo = control<QPlainTextEdit>("Memo1");
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->toPlainText(), QStringLiteral("yazren tuzmerani"));
}

void FileOperationsWindowTest::controlsAsDesigned_data()
{
    QTest::addColumn<QRect>("geometry"); // width 0: a label sized to its text
    QTest::addColumn<QString>("text");

    QTest::newRow("Edit1") << QRect(24, 24, 145, 21) << "c:\\الملف المراد إعادة تسميته";
    QTest::newRow("Edit2") << QRect(24, 48, 145, 21) << "c:\\new name";
    QTest::newRow("Button1") << QRect(24, 72, 145, 17) << "إعادة تسمية \\نقل";
    QTest::newRow("Label1") << QRect(312, 24, 0, 0) << "ملاحظة حول إعادة تسمية الملفات";
    QTest::newRow("Label2") << QRect(200, 40, 0, 0)
                            << "لن يتم إعادة التسمية إلا عند كتابة لاحقة الملف المرا د إعادة تسميته أما المجلدات "
                               "لاتحتاج لاحقة";
    QTest::newRow("Label7") << QRect(200, 56, 0, 0)
                            << "قد تفشل عملية إعادة التسمية لعدة أسباب :مثلاً الملف غير موجود الأسم الجديد موجود مسبقاً";
    QTest::newRow("Label3") << QRect(248, 72, 0, 0) << "إنتبه أن  ملف الإسم الجديد غير موجود بنفس الأسم في المكان المراد";
    // The lines of "=" three pixels wider than the designed 672: 112 of them
    // take 674 in the stand-in face.
    QTest::newRow("Label5") << QRect(8, 104, 675, 13) << kEquals;
    QTest::newRow("Edit5") << QRect(24, 120, 145, 21) << "c:\\1.txt";
    QTest::newRow("Edit6") << QRect(24, 144, 145, 21) << "d:\\1.txt";
    // Two pixels taller than the designed 17: the tail of the stand-in
    // face's "خ" reaches the row against the bevel of a 17-px button.
    QTest::newRow("Button5") << QRect(24, 168, 145, 19) << "نسخ";
    QTest::newRow("Label9") << QRect(8, 200, 675, 13) << kEquals;
    QTest::newRow("Edit3") << QRect(24, 224, 145, 21) << "c:\\الملف المراد حذفه+اللاحقة";
    QTest::newRow("Button2") << QRect(24, 248, 145, 17) << "حذف";
    QTest::newRow("Label8") << QRect(8, 288, 675, 13) << kEquals;
    // Two pixels above the designed 304: the stand-in face's tails and dots
    // reach five pixels below the line, and the memo starts three below the
    // designed cell.
    QTest::newRow("Label4") << QRect(280, 302, 0, 0) << "هنا تستطيع كتابة ملفك  النصي  مع حفظه";
    QTest::newRow("Edit4") << QRect(24, 312, 145, 21) << "c:\\name.txt";
    QTest::newRow("Button3") << QRect(24, 336, 145, 17) << "إنشاء";
    QTest::newRow("Memo1") << QRect(280, 320, 185, 65) << "yazren tuzmerani";
    QTest::newRow("Label6") << QRect(8, 392, 675, 13) << kEquals;
    QTest::newRow("Button4") << QRect(8, 416, 75, 25) << "السابق";
}

void FileOperationsWindowTest::controlsAsDesigned()
{
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* w = control<QWidget>(QTest::currentDataTag());
    QVERIFY(w);

    // Stays empty for a control of some other class, which then fails the comparison, as no row
    // expects an empty text.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(w))
        shown = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        shown = edit->text();
    else if (auto* button = qobject_cast<QPushButton*>(w))
        shown = button->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        shown = memo->toPlainText();
    QCOMPARE(shown, text);

    if (geometry.width() > 0) {
        QCOMPARE(w->geometry(), geometry);
    } else {
        // Sized to its text: whole, and left where the design puts it.
        QCOMPARE(w->pos(), geometry.topLeft());
        // A label narrower than its text would be cut off, so the width is measured with the
        // label's own font.
        QVERIFY(w->width() >= w->fontMetrics().horizontalAdvance(text));
        // QRect::right() is left + width - 1. In a window 688 wide, a label at x 280 may be up to
        // 408 wide: 280 + 408 - 1 = 687 is the last column.
        QVERIFY(w->geometry().right() < window("Form28")->width());
    }
}

void FileOperationsWindowTest::buttonsActOnTheTypedNames_data()
{
    QTest::addColumn<QStringList>("typed"); // edit, text, edit, text ...
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after"); // name, bytes, name, bytes ... of every file afterwards
    QTest::addColumn<QString>("error");     // the error box's text, if any

    // The two files that the test body writes before pressing the button, as name and bytes in
    // turn. Rows whose operation must change nothing expect exactly this list.
    const QStringList start = {"a.txt", "abc", "readonly.txt", "kept"};
    QTest::newRow("rename") << QStringList{"Edit1", "a.txt", "Edit2", "b.txt"} << "Button1"
                            << QStringList{"b.txt", "abc", "readonly.txt", "kept"} << "";
    QTest::newRow("rename onto an existing name")
        << QStringList{"Edit1", "a.txt", "Edit2", "readonly.txt"} << "Button1" << start << "";
    // The designed names start with "c:\", which on this platform is an ordinary part of a file
    // name. No such file is in the folder, so nothing is renamed and no box appears.
    QTest::newRow("rename with the designed names") << QStringList{} << "Button1" << start << "";
    QTest::newRow("copy") << QStringList{"Edit5", "a.txt", "Edit6", "c.txt"} << "Button5"
                          << QStringList{"a.txt", "abc", "c.txt", "abc", "readonly.txt", "kept"} << "";
    // The two names differ as text but lead to one file, so comparing what was typed would not be
    // enough to notice it.
    QTest::newRow("copy onto itself")
        << QStringList{"Edit5", "a.txt", "Edit6", "./a.txt"} << "Button5" << start
        << "لا يمكن إنشاء الملف \"$PWD/a.txt\". المصدر والوجهة ملف واحد.";
    QTest::newRow("copy with the designed names")
        << QStringList{} << "Button5" << start << "لا يمكن فتح الملف \"$PWD/c:\\1.txt\". لا يوجد ملف أو مجلد بهذا الاسم.";
    QTest::newRow("delete") << QStringList{"Edit3", "a.txt"} << "Button2" << QStringList{"readonly.txt", "kept"} << "";
    // The folder itself is writable, so the system alone would allow the removal. The row expects
    // the file's own read-only mode to be respected.
    QTest::newRow("delete a read-only file") << QStringList{"Edit3", "readonly.txt"} << "Button2" << start << "";
    QTest::newRow("delete with the designed name") << QStringList{} << "Button2" << start << "";
    QTest::newRow("create") << QStringList{"Edit4", "n.dat"} << "Button3"
                            << QStringList{"a.txt", "abc", "n.dat", kComponentFile, "readonly.txt", "kept"} << "";
    // The whole designed text becomes the name of a file in the current folder, backslash
    // included.
    QTest::newRow("create with the designed name")
        << QStringList{} << "Button3"
        << QStringList{"a.txt", "abc", "c:\\name.txt", kComponentFile, "readonly.txt", "kept"} << "";
    QTest::newRow("create onto a read-only file")
        << QStringList{"Edit4", "readonly.txt"} << "Button3" << start
        << "لا يمكن إنشاء الملف \"$PWD/readonly.txt\". الإذن مرفوض: ليس لك حق الوصول إليه.";
}

// Rename and delete show nothing, whatever happens; copy and create show
// their errors in the error box.
void FileOperationsWindowTest::buttonsActOnTheTypedNames()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    QFETCH(QString, error);
    writeFile("a.txt", "abc");
    writeFile("readonly.txt", "kept");
    QVERIFY(::chmod("readonly.txt", 0444) == 0);
    // Takes the list two by two, edit name and text. The text is typed key by key, as a user would
    // enter it, after the designed one is cleared.
    for (int i = 0; i + 1 < typed.size(); i += 2) {
        auto* edit = control<QLineEdit>(typed[i].toLatin1().constData());
        edit->clear();
        QTest::keyClicks(edit, typed[i + 1]);
    }

    // The click is passed in as a callback, so the boxes that open while it runs are gathered in
    // `seen`.
    const QList<testsupport::Modal> seen = testsupport::withModals(
        [&] { QTest::mouseClick(control<QPushButton>(button.toLatin1().constData()), Qt::LeftButton); });

    QMap<QString, QByteArray> expected;
    for (int i = 0; i + 1 < after.size(); i += 2)
        expected[after[i]] = after[i + 1].toUtf8();
    // Compares the whole folder, so a stray extra file fails the row just as a wrong or missing
    // one does.
    QCOMPARE(files(), expected);
    if (error.isEmpty()) {
        QVERIFY(seen.isEmpty());
    } else {
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
        // The temporary folder's name is known only at run time, so the table writes $PWD for it
        // and the real path is put in here.
        QCOMPARE(seen[0].text, error.replace(QLatin1String("$PWD"), QDir::currentPath()));
    }
}

// The same typed name lands in whichever folder is current when the button
// is pressed, as the folder lists of the other examples leave it.
void FileOperationsWindowTest::relativeNamesFollowTheCurrentFolder()
{
    QVERIFY(QDir().mkdir("one"));
    QVERIFY(QDir().mkdir("two"));
    // Typed once, before the folder changes. A name resolved at typing time would put both files
    // in the same place.
    auto* edit = control<QLineEdit>("Edit4");
    edit->clear();
    QTest::keyClicks(edit, "made.dat");

    for (const char* folder : {"one", "two"}) {
        // The path must be a full one: after the first round the current folder is "one", and a
        // bare "two" would be looked for inside it.
        QVERIFY(QDir::setCurrent(dir_->filePath(QLatin1String(folder))));
        QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
    }

    QCOMPARE(QFile::exists(dir_->filePath("one/made.dat")), true);
    QCOMPARE(QFile::exists(dir_->filePath("two/made.dat")), true);
}

void FileOperationsWindowTest::longCopyLeavesTheDestinationUntilItIsWhole_data()
{
    QTest::addColumn<QString>("esc"); // where the copy is when Esc is pressed; "" never
    QTest::addColumn<bool>("replacing");
    for (const bool replacing : {false, true}) {
        const char* onto = replacing ? "onto an old file" : "to a new name";
        QTest::addRow("%s, let alone", onto) << "" << replacing;
        QTest::addRow("%s, Esc after its first chunk", onto) << "first" << replacing;
        QTest::addRow("%s, Esc with every byte copied", onto) << "copied" << replacing;
    }
    QTest::newRow("onto an old file, Esc once the copy is on disk") << "on disk" << true;
}

// A copy that goes on past its moment shows its progress over the band's
// button, and the destination stays as it was until the copy is whole:
// Esc, wherever the copy has come to, leaves the folder as before the
// press, with no new file in it; let alone, the destination holds the
// source's bytes.
void FileOperationsWindowTest::longCopyLeavesTheDestinationUntilItIsWhole()
{
    QFETCH(QString, esc);
    QFETCH(bool, replacing);
    QWidget* w = window("Form28");
    // More than one chunk of the kernel's copy.
    QByteArray source(9 << 20, Qt::Uninitialized);
    QRandomGenerator(36).fillRange(reinterpret_cast<quint32*>(source.data()), source.size() / 4);
    writeFile("big.bin", source);
    if (replacing)
        writeFile("copy.bin", "the old copy");
    const QMap<QString, QByteArray> before = files();
    control<QLineEdit>("Edit5")->setText("big.bin");
    control<QLineEdit>("Edit6")->setText("copy.bin");

    auto* work = w->findChild<platform::LongWork*>();
    QVERIFY(work);
    // The copy tells of every chunk, and of the copy on disk before it goes over an old file.
    int whole = 0;
    std::optional<testsupport::HeldWork> held(std::in_place, work, [&](qint64 done, qint64 total) {
        whole += done == total;
        if (esc == QLatin1String("copied"))
            return whole == 1;
        if (esc == QLatin1String("on disk"))
            return whole == 2;
        return done < total;
    });
    QTest::mouseClick(control<QPushButton>("Button5"), Qt::LeftButton);
    QVERIFY(held->waitUntilHeld());
    QVERIFY(work->busy());
    QTRY_VERIFY(work->bar() && work->bar()->isVisible());
    QCOMPARE(work->bar()->geometry(), control<QPushButton>("Button5")->geometry());
    QCOMPARE(work->bar()->maximum() > 0, true);
    QVERIFY(work->bar()->value() > 0);
    QCOMPARE(readFile("copy.bin"), before.value("copy.bin"));

    if (!esc.isEmpty()) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(control<QLineEdit>("Edit6"), Qt::Key_Escape);
        QVERIFY(!work->busy());
        QVERIFY(!work->bar()->isVisible());
    }
    held.reset();
    QTRY_VERIFY(!work->busy() && !work->working());
    QVERIFY(testsupport::runQueuedWork());
    QMap<QString, QByteArray> expected = before;
    if (esc.isEmpty())
        expected["copy.bin"] = source;
    QCOMPARE(files(), expected);
}

// A copy past its moment that fails midway shows the error box when it has
// failed, and leaves the older destination as it was.
void FileOperationsWindowTest::longCopyThatFailsTellsOfItLater()
{
    testsupport::TmpfsMount mount("full", "256k");
    if (::geteuid() != 0 || !mount.mounted())
        QSKIP("a full file system is a tmpfs, which needs root to mount");
    writeFile("big.bin", QByteArray(1 << 20, 'b'));
    writeFile("full/old.txt", "the older destination");
    testsupport::fillFileSystem("full");
    control<QLineEdit>("Edit5")->setText("big.bin");
    control<QLineEdit>("Edit6")->setText("full/old.txt");

    auto* work = window("Form28")->findChild<platform::LongWork*>();
    work->setMoment(0);
    const auto moment = qScopeGuard([work] { work->setMoment(platform::LongWork::kMomentMilliseconds); });
    bool wentOn = false;
    const QMetaObject::Connection noted =
        connect(work, &platform::LongWork::busyChanged, this, [&](bool busy) { wentOn = wentOn || busy; });
    const QList<testsupport::Modal> seen =
        testsupport::withModals([&] { QTest::mouseClick(control<QPushButton>("Button5"), Qt::LeftButton); });
    disconnect(noted);
    QVERIFY(wentOn);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(seen[0].text, QStringLiteral("لا يمكن إنشاء الملف \"%1/full/old.txt\". لم تبقَ مساحة على القرص.")
                               .arg(QDir::currentPath()));
    QCOMPARE(QDir("full").entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "old.txt"}));
    QCOMPARE(readFile("full/old.txt"), QByteArray("the older destination"));
}

void FileOperationsWindowTest::backShowsTheIntermediatePageAndKeepsTheEdits()
{
    auto* edit = control<QLineEdit>("Edit5");
    edit->clear();
    QTest::keyClicks(edit, "kept.txt");

    QTest::mouseClick(control<QPushButton>("Button4"), Qt::LeftButton);
    QVERIFY(window("Form29")->isVisible());
    QVERIFY(!window("Form28")->isVisible());

    // Shows the window again, both to read the edit after the round trip and because later cases
    // click on this same window.
    platform::showWindow(window("Form28"));
    QCOMPARE(control<QLineEdit>("Edit5")->text(), QStringLiteral("kept.txt"));
}

TUTOR_TEST_MAIN(FileOperationsWindowTest)
#include "tst_fileoperations_window.moc"
