// The image window and the main-menu window: opening, the save rule, save
// as, their dialogs and menus, and what they keep apart.
#include "Files.h"
#include "HeldWork.h"
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "platform/core/LongWork.h"

#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureDialogs.h"
#include "shell/Registry.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <optional>

using testsupport::Modal;

namespace {

using testsupport::readFile;
using testsupport::writeFile;
// names() yields these texts for the message boxes, and the rows compare them whole, so any change
// of wording in the windows has to be made here too. The second is expected from both the save and
// the save as commands when no picture is shown.
const QString kSaved = QStringLiteral("تم الحفظ");
const QString kNothingToSave = QStringLiteral("لا توجد صورة للحفظ");

using testsupport::window;

// The picture is encoded in memory, so a test can also cut or misname its bytes before writing
// them. One flat colour makes pixel (0, 0) enough to tell which picture a file holds, and BMP
// keeps that colour exactly. The default size is relied on elsewhere: the preview test expects "9
// × 7" and the folder test QSize(9, 7).
QByteArray bmpOf(QRgb colour, int w = 9, int h = 7)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer b(&data);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "BMP");
    return data;
}

// Answers each file dialog with the next entry of `files` (an empty entry
// cancels it) and confirms any overwrite question.
std::function<void(QWidget*)> answerFiles(QStringList files)
{
    // A std::function copies what it holds, so the list sits behind a shared pointer: an entry
    // taken through one copy is gone for all of them. Once the list has run out, every further
    // file dialog is cancelled.
    auto queue = std::make_shared<QStringList>(std::move(files));
    return [queue](QWidget* m) {
        if (auto* dialog = qobject_cast<QFileDialog*>(m)) {
            const QString file = queue->isEmpty() ? QString() : queue->takeFirst();
            if (file.isEmpty()) {
                dialog->reject();
            } else {
                // The dialog's listing can arrive after the name is chosen and
                // put the listing's selection in its place; choose it again
                // until the dialog takes it.
                QPointer<QFileDialog> open(dialog);
                // An accepted dialog hides itself, which ends the loop. With 20 ms between tries,
                // 100 tries give the dialog about two seconds to take the name. The QPointer turns
                // null if the dialog is deleted meanwhile.
                for (int tries = 0; open && open->isVisible() && tries < 100; ++tries) {
                    // The first try goes ahead at once; only a try that did not take waits for the
                    // listing.
                    if (tries > 0)
                        QTest::qWait(20);
                    // The wait runs the event loop, in which the dialog can close or be deleted,
                    // so both are checked again before it is used.
                    if (!open || !open->isVisible())
                        break;
                    // selectFile leaves the name box alone while it has the
                    // focus, so the name is also typed into it.
                    open->selectFile(file);
                    // Goes by Qt's own object name for the name box, which exists in the widget
                    // dialog and not in a native one.
                    open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
                    // QFileDialog declares accept() protected while QDialog has it public. The
                    // call is virtual, so QFileDialog's own version still runs and judges the
                    // typed name.
                    static_cast<QDialog*>(open.data())->accept();
                }
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
            // button() returns null for a button the box does not have. So a question is answered
            // with Yes, and a box that merely tells something is closed with Ok.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->button(QMessageBox::Ok)->click();
        } else {
            // Any other modal window is turned away as well, so that none stays open and keeps the
            // command under test from returning.
            testsupport::reject(m);
        }
    };
}

// Gives one entry for each modal window, in the order of the list: a message box by its text,
// anything else by its object name. A save on Form4 whose dialog is accepted thus reads as "spd"
// followed by kSaved, which checks the order and the absence of extra windows in one comparison.
QStringList names(const QList<Modal>& modals)
{
    QStringList out;
    for (const Modal& m : modals)
        out << (m.className == QLatin1String("QMessageBox") ? m.text : m.objectName);
    return out;
}

// One of the commands that run the save rule.
struct Command {
    // Both pointers are borrowed. They point at literals or at the bytes of a QByteArray that the
    // calling test keeps alive until the command has run.
    const char* window;
    const char* control;
};

// The control is looked up by object name as a push button, then as a tool button, then as an
// action. Buttons get a real mouse click, so they go through their event handling, while an action
// is triggered directly. An unknown name ends the whole run through qFatal, so a mistyped row
// cannot pass as a command that did nothing.
void trigger(const Command& c)
{
    QWidget* w = window(c.window);
    if (auto* button = w->findChild<QPushButton*>(QLatin1String(c.control)))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (auto* tool = w->findChild<QToolButton*>(QLatin1String(c.control)))
        QTest::mouseClick(tool, Qt::LeftButton);
    else if (auto* action = w->findChild<QAction*>(QLatin1String(c.control)))
        action->trigger();
    else
        qFatal("no control %s", c.control);
}

// The result is null if the window has no such child; the callers use it without a check, as both
// windows are expected to have one.
platform::ImageControl* image(const char* name)
{
    return window(name)->findChild<platform::ImageControl*>(QStringLiteral("Image1"));
}

// Both the class and the object name have to match, otherwise the result is null. The save dialog
// is "spd" in Form4 and "spd1" in Form10, which is why the tests choose the name by window.
template <class T>
T* dialog(const char* windowName, const char* name)
{
    return window(windowName)->findChild<T*>(QLatin1String(name));
}

// Puts a window back to its state at start-up: no picture, dialogs without a name.
void reset(const char* windowName)
{
    // The windows outlive a single test, so a picture left by one row would otherwise decide
    // whether the next one saves or reports that there is nothing to save.
    image(windowName)->setPicture(platform::Picture());
    // The file names matter as much as the picture: a save dialog that still has one makes the
    // save command skip its dialog.
    for (auto* d : window(windowName)->findChildren<platform::PictureDialog*>())
        d->setFileName(QString());
    // Only Form4 takes its caption from an open. Form10's stays the same throughout, so there is
    // nothing to put back.
    if (QLatin1String(windowName) == QLatin1String("Form4"))
        window(windowName)->setWindowTitle(QStringLiteral("IMAGE"));
}

// Any name other than Form4 gets Form10's command, so a third window would need a case of its own
// here.
const char* openCommand(const char* windowName)
{
    return QLatin1String(windowName) == QLatin1String("Form4") ? "Button1" : "opd";
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the rows for
// the slot of the same name. The tests drive the same windows one after another through trigger(),
// while answerFiles() answers the dialogs that open. What carries over is the state of those
// windows, which init() resets, and the files in dir_, which it does not.
class PictureExercisesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not depend on the order they run in.
    void init();
    void saveRule_data();
    void saveRule();
    void saveAs_data();
    void saveAs();
    void openSetsTheCaptionAcceptedOrNot();
    void badFilesLeaveThePictureAndCaption_data();
    void badFilesLeaveThePictureAndCaption();
    void bitmapSavedAsJpgReadsBackAsJpeg();
    void savedAndOpenedInTheFolderItsNameNames_data();
    void savedAndOpenedInTheFolderItsNameNames();
    void openDialogKeepsItsFileAndListsThePictureFormats();
    void openDialogDatesReadWholeAndInOrder();
    void toolButtonAndSaveShareOneDialog();
    void windowsShareNothing();
    void mainMenuAndAbout();
    void exitReturnsToTheMainWindow_data();
    void exitReturnsToTheMainWindow();
    void openedPhotoIsCentredAndClipped();
    void longOpenLeavesTheWindowUntilThePictureIsWhole_data();
    void longOpenLeavesTheWindowUntilThePictureIsWhole();
    void longOpenThatFailsTellsOfItLater_data();
    void longOpenThatFailsTellsOfItLater();

private:
    // One folder serves all tests and goes away with the test object. Files stay in it from row to
    // row, so a test that checks whether a file was written has to remove it first.
    QTemporaryDir dir_;
};

void PictureExercisesTest::init()
{
    reset("Form4");
    reset("Form10");
}

// The save rule over: whether a picture is shown, whether the save dialog
// has a file name, and how its dialog is answered; for each command that
// runs it. "opened" is the file the picture came from, deleted after the
// open so that writing it back shows.
void PictureExercisesTest::saveRule_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("answer");   // the file chosen, "" cancels, "-" no dialog expected
    QTest::addColumn<QString>("written");  // "opened", "chosen", "named" or ""
    QTest::addColumn<QString>("message");
    // Form10 has two ways to the same rule, a menu item and a tool button; both are expected to
    // use the dialog "spd1".
    const Command commands[] = {{"Form4", "Button2"}, {"Form10", "SPD"}, {"Form10", "ToolButton1"}};
    for (const Command& c : commands) {
        const QString tag = QStringLiteral("%1 %2: ").arg(QLatin1String(c.window), QLatin1String(c.control));
        // The tag puts window and control in front of the case, so the 3 commands times 5 cases
        // give 15 different row names. The reference returned lets the column values be streamed
        // in directly.
        auto row = [&](const char* what) -> QTestData& { return QTest::newRow(qPrintable(tag + QLatin1String(what))); };
        row("no name, dialog accepted") << c.window << c.control << true << false << "chosen" << "chosen" << kSaved;
        // Cancelling does not give up the save: the picture goes back to the file it was opened
        // from and the message still says it was saved.
        row("no name, dialog cancelled") << c.window << c.control << true << false << "" << "opened" << kSaved;
        row("named, no dialog") << c.window << c.control << true << true << "-" << "named" << kSaved;
        // Without a picture the outcome is the same whether or not the dialog has a name: no
        // dialog, no file, only the message.
        row("no picture, no name") << c.window << c.control << false << false << "-" << "" << kNothingToSave;
        row("no picture, named") << c.window << c.control << false << true << "-" << "" << kNothingToSave;
    }
}

void PictureExercisesTest::saveRule()
{
    QFETCH(QString, windowName);
    QFETCH(QString, command);
    QFETCH(bool, picture);
    QFETCH(bool, named);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QString, message);
    const QByteArray w = windowName.toLatin1();
    const QString opened = dir_.filePath("opened.bmp");
    const QString chosen = dir_.filePath("chosen.bmp");
    const QString namedFile = dir_.filePath("named.bmp");
    // An earlier row may have left any of the three, and the end of the test checks each one for
    // being there or not.
    for (const QString& f : {opened, chosen, namedFile})
        QFile::remove(f);

    // The picture comes in through the window's own open command, not through setPicture(), so
    // that it carries the file name a cancelled save falls back on.
    if (picture) {
        writeFile(opened, bmpOf(qRgb(200, 10, 10)));
        testsupport::withModals([&] { trigger({w.constData(), openCommand(w.constData())}); }, answerFiles({opened}));
        QCOMPARE(image(w.constData())->picture().fileName(), opened);
        QFile::remove(opened);
    }
    // Stands in for an earlier accepted save: the name is set on the dialog without showing it.
    if (named)
        dialog<platform::SavePictureDialog>(w.constData(), w == "Form4" ? "spd" : "spd1")->setFileName(namedFile);

    const QByteArray c = command.toLatin1();
    // Both "" and "-" end up as an empty entry, which cancels. For "-" no dialog should come at
    // all; if one did, its name would be in the list of modals and the comparison below would
    // fail.
    const QList<Modal> modals = testsupport::withModals([&] { trigger({w.constData(), c.constData()}); },
                                                        answerFiles({answer == QLatin1String("chosen") ? chosen : QString()}));
    const QString dialogName = w == "Form4" ? QStringLiteral("spd") : QStringLiteral("spd1");
    // For Form4 the answer "chosen" expects "spd" and then the message, while "-" expects the
    // message alone.
    const QStringList expected = answer == QLatin1String("-") ? QStringList{message} : QStringList{dialogName, message};
    QCOMPARE(names(modals), expected);

    const QMap<QString, QString> files = {{"opened", opened}, {"chosen", chosen}, {"named", namedFile}};
    // Goes over all three files, so a picture written to the wrong place fails as surely as one
    // not written. With "chosen", only chosen.bmp may exist; with an empty value, none of them
    // may. The pixel shows that the file found holds the picture that was opened.
    for (auto it = files.begin(); it != files.end(); ++it) {
        QCOMPARE(QFile::exists(it.value()), it.key() == written);
        if (it.key() == written)
            QCOMPARE(platform::Picture::fromFile(it.value()).image().pixel(0, 0), qRgb(200, 10, 10));
    }
}

void PictureExercisesTest::saveAs_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("accept");
    // A row without a picture has accept false, since the same flag later says whether the target
    // file is expected to exist.
    for (const Command& c : {Command{"Form4", "Button4"}, Command{"Form10", "S2"}}) {
        const QString tag = QStringLiteral("%1 %2: ").arg(QLatin1String(c.window), QLatin1String(c.control));
        QTest::newRow(qPrintable(tag + "accepted")) << c.window << c.control << true << true;
        QTest::newRow(qPrintable(tag + "cancelled")) << c.window << c.control << true << false;
        QTest::newRow(qPrintable(tag + "no picture")) << c.window << c.control << false << false;
    }
}

// Save as shows its dialog every time, even once it has a name, and says nothing.
void PictureExercisesTest::saveAs()
{
    QFETCH(QString, windowName);
    QFETCH(QString, command);
    QFETCH(bool, picture);
    QFETCH(bool, accept);
    const QByteArray w = windowName.toLatin1();
    const QByteArray c = command.toLatin1();
    const QString opened = dir_.filePath("as-opened.bmp");
    const QString target = dir_.filePath("as-target.bmp");
    QFile::remove(target);
    if (picture) {
        writeFile(opened, bmpOf(qRgb(10, 200, 10)));
        testsupport::withModals([&] { trigger({w.constData(), openCommand(w.constData())}); }, answerFiles({opened}));
        // The dialog already has a name, the case in which the plain save would not ask. The name
        // points at a file that must not appear, so writing there instead of asking is caught at
        // the end of the test.
        dialog<platform::SavePictureDialog>(w.constData(), w == "Form4" ? "spd" : "spd1")->setFileName(dir_.filePath("before.bmp"));
    }
    const QList<Modal> modals =
        testsupport::withModals([&] { trigger({w.constData(), c.constData()}); }, answerFiles({accept ? target : QString()}));
    const QString dialogName = w == "Form4" ? QStringLiteral("spd") : QStringLiteral("spd1");
    // The list has a single entry in each case: the dialog alone, with no message after it, or the
    // message alone if there is no picture.
    QCOMPARE(names(modals), picture ? QStringList{dialogName} : QStringList{kNothingToSave});
    QCOMPARE(QFile::exists(target), accept);
    QVERIFY(!QFile::exists(dir_.filePath("before.bmp")));
}

void PictureExercisesTest::openSetsTheCaptionAcceptedOrNot()
{
    QWidget* form4 = window("Form4");
    const QString file = dir_.filePath("caption.bmp");
    writeFile(file, bmpOf(qRgb(1, 2, 3)));
    // A cancelled open also sets the caption, from whatever file name the dialog holds. After the
    // reset that name is empty, so "IMAGE" gives way to an empty caption. The third open is
    // cancelled too, but by then the dialog still has the accepted file, and the caption stays on
    // it.
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({QString()}));
    QCOMPARE(form4->windowTitle(), QString());
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({file}));
    QCOMPARE(form4->windowTitle(), file);
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({QString()}));
    QCOMPARE(form4->windowTitle(), file);
    // The main-menu window's caption never changes.
    testsupport::withModals([&] { trigger({"Form10", "opd"}); }, answerFiles({file}));
    QCOMPARE(window("Form10")->windowTitle(), QStringLiteral("MAIN MENU"));
}

void PictureExercisesTest::badFilesLeaveThePictureAndCaption_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = bmpOf(qRgb(5, 6, 7));
    for (const char* w : {"Form4", "Form10"}) {
        const QString tag = QLatin1String(w) + QLatin1String(": ");
        QTest::newRow(qPrintable(tag + "unknown extension")) << w << "bad.gif" << good;
        // A valid bitmap under a .jpg name: the content has to fit the extension, not merely be
        // readable as some picture.
        QTest::newRow(qPrintable(tag + "content of another format")) << w << "bad.jpg" << good;
        QTest::newRow(qPrintable(tag + "damaged")) << w << "bad.ico" << QByteArray(40, '\x01');
        // Nine bytes off the end leave the header whole and cut into the pixels, so the file is
        // only found bad once its picture data is read.
        QTest::newRow(qPrintable(tag + "truncated")) << w << "bad.bmp" << good.left(good.size() - 9);
        QTest::newRow(qPrintable(tag + "empty")) << w << "bad.emf" << QByteArray();
    }
}

void PictureExercisesTest::badFilesLeaveThePictureAndCaption()
{
    QFETCH(QString, windowName);
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    const QByteArray w = windowName.toLatin1();
    const QString good = dir_.filePath("shown.bmp");
    writeFile(good, bmpOf(qRgb(90, 80, 70)));
    // A good picture is opened first, so there is a picture, a file name and a caption that the
    // failed open could wrongly change.
    testsupport::withModals([&] { trigger({w.constData(), openCommand(w.constData())}); }, answerFiles({good}));
    const QString captionBefore = window(w.constData())->windowTitle();

    const QString bad = dir_.filePath(name);
    writeFile(bad, data);
    const QByteArray badBefore = readFile(bad);
    const QList<Modal> modals =
        testsupport::withModals([&] { trigger({w.constData(), openCommand(w.constData())}); }, answerFiles({bad}));
    // The open dialog comes first and the error box second; a further window, or a missing one,
    // fails here before modals[1] is read.
    QCOMPARE(modals.size(), 2);
    QCOMPARE(modals[1].objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(modals[1].icon, int(QMessageBox::Critical));
    QVERIFY2(modals[1].text.contains(bad), qPrintable(modals[1].text));
    QCOMPARE(image(w.constData())->picture().fileName(), good);
    QCOMPARE(image(w.constData())->picture().image().pixel(0, 0), qRgb(90, 80, 70));
    QCOMPARE(window(w.constData())->windowTitle(), captionBefore);

    // The cancelled save now writes back to the file the picture came from,
    // never over the file that failed to open.
    QFile::remove(good);
    testsupport::withModals([&] { trigger({w.constData(), w == "Form4" ? "Button2" : "SPD"}); }, answerFiles({QString()}));
    QCOMPARE(readFile(bad), badBefore);
    QVERIFY(QFile::exists(good));
}

void PictureExercisesTest::bitmapSavedAsJpgReadsBackAsJpeg()
{
    const QString source = dir_.filePath("photo.bmp");
    const QString target = dir_.filePath("photo.jpg");
    // Width and height differ, so a swap of the two would show in the size read back.
    writeFile(source, bmpOf(qRgb(30, 60, 240), 32, 16));
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({source}));
    testsupport::withModals([&] { trigger({"Form4", "Button4"}); }, answerFiles({target}));
    // A JPEG file starts with these three bytes. A bitmap merely written under the new name would
    // start with "BM" instead, so this shows the extension picked the encoding.
    QVERIFY(readFile(target).startsWith("\xff\xd8\xff"));
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({target}));
    const platform::Picture& back = image("Form4")->picture();
    QCOMPARE(back.format(), platform::Picture::Format::Jpeg);
    QCOMPARE(back.size(), QSize(32, 16));
}

void PictureExercisesTest::savedAndOpenedInTheFolderItsNameNames_data()
{
    QTest::addColumn<QString>("shownFolder");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("other");
    // The first column is what a user would type: a byte that is not UTF-8 appears as a backslash,
    // an x and its two hex digits. The look-alike really has U+FFFD in its name, the character
    // that usually replaces such a byte, so a careless conversion would mix up the two folders.
    QTest::newRow("the folder named by a byte") << "d\\xFF" << testsupport::kByteFolder << testsupport::kLookAlikeFolder;
    QTest::newRow("its look-alike") << "d\uFFFD" << testsupport::kLookAlikeFolder << testsupport::kByteFolder;
}

// A folder whose name is not UTF-8 beside its look-alike: the picture saved
// into the one named as the lists show it lands there alone, and is opened
// back from there.
void PictureExercisesTest::savedAndOpenedInTheFolderItsNameNames()
{
    QFETCH(QString, shownFolder);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, other);
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    // Runs on every way out, a failed comparison included. It is declared after dir and therefore
    // runs before dir's destructor, while the path is still valid.
    const auto removed = qScopeGuard([&] { testsupport::removeTree(dir.path()); });
    testsupport::makeLookAlikeFolders(root);
    // The source lies outside both folders, so their listings show nothing but what the save put
    // there.
    const QString source = dir_.filePath("to-save.bmp");
    writeFile(source, bmpOf(qRgb(200, 30, 30)));
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({source}));

    const QString shown = dir.path() + QLatin1Char('/') + shownFolder + QStringLiteral("/saved.bmp");
    testsupport::withModals([&] { trigger({"Form4", "Button4"}); }, answerFiles({shown}));
    // The folders are listed by their raw bytes, past Qt's conversion of names, because that
    // conversion is the very thing under test. The other folder has to stay empty.
    QCOMPARE(testsupport::nativeNames(root + '/' + folder), QList<QByteArray>{"saved.bmp"});
    QCOMPARE(testsupport::nativeNames(root + '/' + other), QList<QByteArray>{});
    QVERIFY(testsupport::readNativeFile(root + '/' + folder + "/saved.bmp").startsWith("BM"));

    // Clears the picture, the caption and the dialogs' names, so what is checked below can only
    // come from opening the file again.
    reset("Form4");
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({shown}));
    QCOMPARE(window("Form4")->windowTitle(), shown);
    QCOMPARE(image("Form4")->picture().size(), QSize(9, 7));
}

void PictureExercisesTest::openDialogKeepsItsFileAndListsThePictureFormats()
{
    const QString file = dir_.filePath("kept.bmp");
    writeFile(file, bmpOf(qRgb(1, 1, 1)));
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({file}));
    QStringList selected, filters;
    // Starts at the failing value, so the test cannot pass if the callback never gets as far as
    // reading the option.
    bool native = true;
    QString previewSize;
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        QVERIFY(d);
        selected = d->selectedFiles();
        filters = d->nameFilters();
        native = !d->testOption(QFileDialog::DontUseNativeDialog);
        // Emitting the signal by hand takes the place of a click in the list, whose timing depends
        // on when the listing arrives.
        emit d->currentChanged(file); // the preview follows the selection, read apart from the dialog
        // waitForFinished() blocks until the reading is done but runs no events. The watcher
        // reports the result through the event loop, so the processEvents() below is needed before
        // the label can hold the size.
        if (auto* reading = d->findChild<QFutureWatcherBase*>(QStringLiteral("previewReading")))
            reading->waitForFinished();
        QCoreApplication::processEvents();
        if (auto* size = d->findChild<QLabel*>(QStringLiteral("previewSize")))
            previewSize = size->text();
        d->reject();
    });
    QVERIFY(!native);
    QCOMPARE(selected, QStringList{file});
    QCOMPARE(previewSize, QStringLiteral("9 × 7"));
    QVERIFY(!filters.isEmpty());
    // All the patterns must be in the first filter, the one that covers every picture format at
    // once.
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.bmp", "*.ico", "*.emf", "*.wmf"})
        QVERIFY2(filters.first().contains(QLatin1String(pattern)), pattern);
}

// The ink of a picture of dark text on a light ground.
QRegion darkInk(const QImage& picture)
{
    // The region gathers each pixel darker than middle grey, so the pale fringe of smoothed
    // letters is left out. A picture without dark pixels gives an empty region.
    QRegion ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink moved so that its right edge and top lie at 0.
QRegion fromItsRightEdge(const QRegion& ink)
{
    // QRect::right() is the last column inside the box, so that column lands on x = 0 and the rest
    // lie at negative x. Ink over columns 12 to 40 and rows 5 to 14 moves to columns -28 to 0 and
    // rows 0 to 9. Inks from pictures of different sizes can then be laid over each other.
    const QRect box = ink.boundingRect();
    return ink.translated(-box.right(), -box.top());
}

// How much of two inks lies on each other, 0 to 1: the share of the pixels
// of either with a pixel of the other in the same row at most one pixel
// away (a text drawn at another fraction of a pixel spreads its edges over
// the columns beside).
double alike(const QRegion& a, const QRegion& b)
{
    // Widens the ink by one column to either side and leaves the rows as they are, which is the
    // leeway the comparison allows.
    const auto grown = [](const QRegion& r) {
        QRegion g = r;
        for (int dx = -1; dx <= 1; ++dx)
            g |= r.translated(dx, 0);
        return g;
    };
    // The rectangles of a QRegion never overlap, so adding up their areas counts each pixel once.
    const auto area = [](const QRegion& r) {
        int n = 0;
        for (const QRect& rect : r)
            n += rect.width() * rect.height();
        return n;
    };
    // Counting from both sides keeps a small ink lying within a large one from scoring full marks.
    // With 100 pixels each, 96 of a near b and 94 of b near a, the result is 190 / 200 = 0.95. Two
    // empty inks give 0, so blank pictures never count as alike.
    const int all = area(a) + area(b);
    return all ? double(area(a & grown(b)) + area(b & grown(a))) / all : 0.0;
}

// A date of the open dialog's detailed list, read off its picture: whole
// (not cut or shortened), and laid out as Arabic reads it, the day at the
// right, then the month, the year, the time and its ص or م, against the
// same text drawn right to left and left to right in the list's font.
void PictureExercisesTest::openDialogDatesReadWholeAndInOrder()
{
    // Alone in its folder, in the list's first row.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("dated")));
    const QString file = dir_.filePath("dated/dated.bmp");
    writeFile(file, bmpOf(qRgb(2, 2, 2)));
    {
        // setFileTime() needs the file open. The block closes it again before the dialog reads the
        // folder.
        QFile dated(file);
        QVERIFY(dated.open(QIODevice::ReadWrite));
        // Day 28 cannot be taken for a month, and 22:59 has to come out as 10:59 with the sign for
        // the afternoon, so a swapped order or a wrong clock shows.
        QVERIFY(dated.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(22, 59)), QFileDevice::FileModificationTime));
    }
    const QString expected = QString::fromUtf8("28\u200F/12\u200F/2026 10:59 م");
    QImage drawn;
    QFont font;
    QRect cellRect;
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        // A failed QVERIFY returns from this callback at once. The guard rejects the dialog on
        // that path too, otherwise it would stay open and the open command would not return.
        const auto answered = qScopeGuard([m] { testsupport::reject(m); });
        QVERIFY(d);
        d->setViewMode(QFileDialog::Detail);
        d->setDirectory(QFileInfo(file).path());
        auto* model = d->findChild<QFileSystemModel*>();
        auto* list = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(model && list);
        // The list shows the model through the dialog's proxy of shown names.
        const auto shown = [d](const QModelIndex& index) {
            return d->proxyModel() ? d->proxyModel()->mapFromSource(index) : index;
        };
        // QFileSystemModel reads folders in the background, so the file's row may not be there
        // yet. Waiting for a non-empty rectangle also covers the view, which lays the row out
        // after the model has it.
        QTRY_VERIFY(model->index(file).isValid() && !list->visualRect(shown(model->index(file))).isEmpty());
        // Column 3 of QFileSystemModel is the date the file was last modified.
        const QModelIndex cell = shown(model->index(file).siblingAtColumn(3));
        // A selected row is painted in highlight colours, which would upset the split into dark
        // text and light ground. The short wait lets the list repaint.
        list->clearSelection();
        QTest::qWait(20);
        cellRect = list->visualRect(cell);
        // A cell partly scrolled out of sight would give a cut picture and look like a shortened
        // date.
        QVERIFY(list->viewport()->rect().contains(cellRect));
        drawn = list->viewport()->grab(cellRect).toImage();
        font = list->font();
    });
    // A callback that left early has set no picture, so the test stops here before measuring an
    // empty one.
    QVERIFY(!drawn.isNull());

    // Twice the cell's width leaves room for the whole text even if the cell cuts it, so the
    // reference is not shortened in the same way. Whichever side the text is drawn at,
    // fromItsRightEdge() brings it to the same place as the ink from the list.
    const auto reference = [&](Qt::LayoutDirection direction) {
        QImage picture(QSize(cellRect.width() * 2, cellRect.height()), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setLayoutDirection(direction);
        painter.drawText(picture.rect(), Qt::AlignRight | Qt::AlignVCenter, expected);
        return fromItsRightEdge(darkInk(picture));
    };
    // Whole: inside its cell, and as wide as the whole text.
    const QRect box = darkInk(drawn).boundingRect();
    // The ink must leave the outermost column free on both sides, as text running into an edge may
    // have been cut there. In a cell 120 pixels wide it has to lie within columns 1 to 118.
    QVERIFY2(drawn.rect().adjusted(1, 0, -1, 0).contains(box), qPrintable(QStringLiteral("ink %1 to %2 of %3")
                                                                     .arg(box.left()).arg(box.right()).arg(drawn.width())));
    const QRegion ink = fromItsRightEdge(darkInk(drawn));
    const QRegion rightToLeft = reference(Qt::RightToLeft);
    // A date with letters missing or an ellipsis in their place would differ in width. One pixel
    // is allowed for the smoothing of the edges.
    QVERIFY2(qAbs(ink.boundingRect().width() - rightToLeft.boundingRect().width()) <= 1,
             qPrintable(QStringLiteral("%1 px wide, the whole text %2")
                            .arg(ink.boundingRect().width()).arg(rightToLeft.boundingRect().width())));
    const double asArabic = alike(ink, rightToLeft);
    const double asEnglish = alike(ink, reference(Qt::LeftToRight));
    // Both halves are needed: the first shows the date is laid out right to left, the second that
    // the two orders look different enough in this font for the first to mean anything.
    QVERIFY2(asArabic > 0.95 && asEnglish < 0.75,
             qPrintable(QStringLiteral("alike the text read right to left %1, left to right %2").arg(asArabic).arg(asEnglish)));
}

void PictureExercisesTest::toolButtonAndSaveShareOneDialog()
{
    const QString opened = dir_.filePath("shared-open.bmp");
    const QString chosen = dir_.filePath("shared-save.bmp");
    writeFile(opened, bmpOf(qRgb(7, 7, 7)));
    testsupport::withModals([&] { trigger({"Form10", "opd"}); }, answerFiles({opened}));
    QFile::remove(chosen);
    QCOMPARE(names(testsupport::withModals([&] { trigger({"Form10", "ToolButton1"}); }, answerFiles({chosen}))),
             (QStringList{"spd1", kSaved}));
    // Does two things: it fails if the tool button wrote no file, and it clears the file away so
    // that its return below proves the menu's save.
    QVERIFY(QFile::remove(chosen));
    // The menu's SAVE now knows the file: no dialog, the picture written there.
    QCOMPARE(names(testsupport::withModals([&] { trigger({"Form10", "SPD"}); })), QStringList{kSaved});
    QVERIFY(QFile::exists(chosen));
}

void PictureExercisesTest::windowsShareNothing()
{
    const QString file = dir_.filePath("alone.bmp");
    writeFile(file, bmpOf(qRgb(50, 50, 50)));
    // The open and the save as fill everything Form4 can hold, its picture and the names of both
    // its dialogs, before Form10 is checked for any trace of them.
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({file}));
    testsupport::withModals([&] { trigger({"Form4", "Button4"}); }, answerFiles({dir_.filePath("alone-copy.bmp")}));
    QVERIFY(image("Form10")->picture().isEmpty());
    QVERIFY(dialog<platform::OpenPictureDialog>("Form10", "opd1")->fileName().isEmpty());
    QVERIFY(dialog<platform::SavePictureDialog>("Form10", "spd1")->fileName().isEmpty());
    QCOMPARE(names(testsupport::withModals([&] { trigger({"Form10", "SPD"}); })), QStringList{kNothingToSave});
}

void PictureExercisesTest::mainMenuAndAbout()
{
    QWidget* form10 = window("Form10");
    auto* bar = form10->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(bar);
    QStringList top;
    for (QAction* a : bar->actions())
        top << a->text();
    QCOMPARE(top, (QStringList{"FILE", "ABOUT"}));
    auto* file = form10->findChild<QMenu*>(QStringLiteral("OPEN1"));
    QStringList items;
    // Object name and text are compared as pairs, so the order of the items, their captions and
    // the names that trigger() looks for are fixed together.
    for (QAction* a : file->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items, (QStringList{"opd=OPEN", "SPD=SAVE", "S2=SAVE AS", "EXIT1=EXIT"}));
    // The second entry has no menu under it; it is a command in the bar itself, which the next
    // step triggers.
    QVERIFY(!bar->actions().at(1)->menu());
    const QList<Modal> modals = testsupport::withModals([&] { trigger({"Form10", "ABOUT1"}); });
    QCOMPARE(names(modals), QStringList{"yazren tuzmerani"});
    QCOMPARE(modals[0].objectName, QStringLiteral("ShowMessage"));
    // The designed client area lies below the menu bar.
    QCOMPARE(form10->findChild<QWidget*>(QStringLiteral("ToolBar1"))->y(), bar->height());
    QCOMPARE(form10->height(), 426 + bar->height());
}

void PictureExercisesTest::exitReturnsToTheMainWindow_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("command");
    QTest::newRow("Form4 Button3") << "Form4" << "Button3";
    QTest::newRow("Form10 EXIT1") << "Form10" << "EXIT1";
}

void PictureExercisesTest::exitReturnsToTheMainWindow()
{
    QFETCH(QString, windowName);
    QFETCH(QString, command);
    const QByteArray w = windowName.toLatin1(), c = command.toLatin1();
    // Shown first because init() leaves visibility alone, and a window already hidden would pass
    // the last check without the exit doing anything.
    window(w.constData())->show();
    trigger({w.constData(), c.constData()});
    QVERIFY(window("Form1")->isVisible());
    QVERIFY(!window(w.constData())->isVisible());
}

// A picture larger than the control shows its middle part.
void PictureExercisesTest::openedPhotoIsCentredAndClipped()
{
    // Each pixel gets a colour of its own: red and green repeat every 256 pixels, and blue tells
    // the repeats apart with 60 for each step across and 10 for each step down. Both steps run
    // from 0 to 3, so no two sums are equal. A shift by any distance therefore changes the colours
    // compared below.
    QImage photo(1000, 800, QImage::Format_RGB32);
    photo.fill(Qt::black);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1000; ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 60 + (y / 256) * 10));
    const QString file = dir_.filePath("big.bmp");
    QByteArray data;
    QBuffer b(&data);
    b.open(QIODevice::WriteOnly);
    photo.save(&b, "BMP");
    writeFile(file, data);
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({file}));
    platform::ImageControl* control = image("Form4");
    // The control keeps its size with a larger picture in it; the offsets below are worked out
    // from these numbers.
    QCOMPARE(control->size(), QSize(305, 345));
    const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Integer division drops the fraction towards zero, giving (-347, -227). The control's pixel
    // (0, 0) thus shows the photo's (347, 227), and (304, 344) shows (651, 571). Rounding down
    // instead would give -348 and -228 and fail every point.
    const QPoint origin((305 - 1000) / 2, (345 - 800) / 2);
    for (QPoint p : {QPoint(0, 0), QPoint(152, 172), QPoint(304, 344), QPoint(10, 300)})
        QCOMPARE(shown.pixel(p), photo.pixel(p - origin));
}

void PictureExercisesTest::longOpenLeavesTheWindowUntilThePictureIsWhole_data()
{
    QTest::addColumn<QString>("esc"); // when Esc is pressed; "" never
    QTest::newRow("let alone") << "";
    QTest::newRow("Esc while the file is read") << "reading";
    QTest::newRow("Esc once it is decoded, before it is shown") << "decoded";
}

// An open that goes on past its moment leaves the image window as it was,
// taking input (a save writes the picture shown), under a bar along the
// image's foot. Esc, wherever the open has come to, leaves the picture and
// the caption as they were; let alone, the picture is shown whole and then
// the caption names it.
void PictureExercisesTest::longOpenLeavesTheWindowUntilThePictureIsWhole()
{
    QFETCH(QString, esc);
    QWidget* w = window("Form4");
    testsupport::showOnly(w);
    const QString first = dir_.filePath("shown-first.bmp");
    const QString next = dir_.filePath("opened-next.bmp");
    const QString savedMeanwhile = dir_.filePath("saved-meanwhile.bmp");
    QFile::remove(savedMeanwhile);
    writeFile(first, bmpOf(qRgb(10, 20, 30)));
    // Differs from the first picture in both colour and size, so the pixel checked at the end
    // tells which of the two is shown.
    writeFile(next, bmpOf(qRgb(200, 100, 50), 13, 11));
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({first}));
    QCOMPARE(w->windowTitle(), first);

    platform::ImageControl* control = image("Form4");
    platform::LongWork* work = control->opening();
    // Has to be in place before the open starts, or the work could finish before the window is
    // looked at. The optional lets the test end the hold at a chosen moment instead of at the end
    // of the scope.
    std::optional<testsupport::HeldWork> held(std::in_place, work);
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({next}), false);
    QVERIFY(held->waitUntilHeld());
    QVERIFY(work->busy());
    QTRY_VERIFY(work->bar() && work->bar()->isVisible());
    // QRect::bottom() is the last row inside, so 10 less with a height of 11 ends flush with the
    // control. For a control 345 high with its top at 0, bottom() is 344 and the bar covers rows
    // 334 to 344.
    QCOMPARE(work->bar()->geometry(), QRect(control->x(), control->geometry().bottom() - 10, control->width(), 11));
    QCOMPARE(w->windowTitle(), first);
    QCOMPARE(control->picture().fileName(), first);
    // A save as in the middle of the open has to write the first picture, byte for byte, since the
    // next one is not shown yet.
    testsupport::withModals([&] { trigger({"Form4", "Button4"}); }, answerFiles({savedMeanwhile}), false);
    QCOMPARE(readFile(savedMeanwhile), readFile(first));
    // The file dialogs took the activation away, and the Esc sent below is meant for an active
    // window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    if (esc == QLatin1String("reading"))
        QTest::keyClick(w, Qt::Key_Escape);
    // The order decides which case is tested: "reading" has pressed Esc before this, while the
    // work was still held; "decoded" waits below for the workers to finish and presses it only
    // then, before the result has been shown.
    held->letGo();
    if (esc == QLatin1String("decoded")) {
        QVERIFY(testsupport::waitForWorkers(work));
        QTest::keyClick(w, Qt::Key_Escape);
    }
    held.reset();
    if (esc.isEmpty()) {
        QTRY_VERIFY(!work->busy());
        QCOMPARE(control->picture().fileName(), next);
        QCOMPARE(control->picture().image().pixel(0, 0), qRgb(200, 100, 50));
        QCOMPARE(w->windowTitle(), next);
    } else {
        // Cancelling ends the busy state at once, so this is checked without waiting, whereas the
        // worker may take a while longer to stop.
        QVERIFY(!work->busy());
        QTRY_VERIFY(!work->working());
        // A result that arrives late would come through the event queue. Running the queue first
        // gives it the chance to replace the picture, so the checks below do not pass just by
        // looking too soon.
        QVERIFY(testsupport::runQueuedWork());
        QCOMPARE(control->picture().fileName(), first);
        QCOMPARE(control->picture().image().pixel(0, 0), qRgb(10, 20, 30));
        QCOMPARE(w->windowTitle(), first);
    }
    QVERIFY(!work->bar()->isVisible());
}

void PictureExercisesTest::longOpenThatFailsTellsOfItLater_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("atOnce"); // refused before the open goes on
    const QByteArray good = bmpOf(qRgb(5, 6, 7));
    // The name is a good one, so the damage shows only when the file is read, after the open has
    // gone on. In the next row the extension alone is enough to refuse it.
    QTest::newRow("truncated") << "late.bmp" << good.left(good.size() - 9) << false;
    QTest::newRow("unknown extension") << "late.gif" << good << true;
}

// An open past its moment that fails shows the error box when it has failed,
// the picture and the caption as they were; one whose name says no picture
// is refused at once, before anything goes on.
void PictureExercisesTest::longOpenThatFailsTellsOfItLater()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(bool, atOnce);
    const QString shown = dir_.filePath("shown-before.bmp");
    writeFile(shown, bmpOf(qRgb(90, 80, 70)));
    testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({shown}));
    const QString bad = dir_.filePath(name);
    writeFile(bad, data);

    platform::LongWork* work = image("Form4")->opening();
    // With no time allowed, an open that starts its work counts as long right away, so the test
    // need not slow it down.
    work->setMoment(0);
    // The work object belongs to the window and is used by other tests, so the usual limit is put
    // back even when a comparison below fails and returns early.
    const auto moment = qScopeGuard([work] { work->setMoment(platform::LongWork::kMomentMilliseconds); });
    bool wentOn = false;
    // The signal reports the end of the busy state as well as its start. Joining the values with
    // "or" keeps the true that the closing false would otherwise overwrite.
    const QMetaObject::Connection noted =
        connect(work, &platform::LongWork::busyChanged, this, [&](bool busy) { wentOn = wentOn || busy; });
    const QList<Modal> modals = testsupport::withModals([&] { trigger({"Form4", "Button1"}); }, answerFiles({bad}));
    // The connected lambda refers to the local wentOn, so it must not be called once this function
    // has returned.
    disconnect(noted);
    QCOMPARE(wentOn, !atOnce);
    QCOMPARE(modals.size(), 2);
    QCOMPARE(modals[1].objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(modals[1].text.contains(bad), qPrintable(modals[1].text));
    QCOMPARE(image("Form4")->picture().fileName(), shown);
    QCOMPARE(window("Form4")->windowTitle(), shown);
}

TUTOR_TEST_MAIN(PictureExercisesTest)
#include "tst_pictureexercises.moc"
