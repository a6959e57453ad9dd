// The file dialog gives back the file chosen as its shown name, which leads
// to exactly its bytes: a folder whose name is not UTF-8 and its look-alike
// are both reached and never taken for each other, and a name that holds a
// real backslash before "xHH" is listed, picked and given back as itself.
#include "Files.h"

#include "platform/core/FileDialog.h"
#include "platform/core/Names.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileDialog;

namespace {

const QByteArray kByteFolder = "d\xff";
const QByteArray kLookAlike = "d\xef\xbf\xbd";
const QByteArray kBackslashName = "a\\x81.txt"; // a real backslash, then "x81"

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void chosenByTheBytes_data();
    void chosenByTheBytes();
    void listsANameWithABackslashAsShown();
    void namesWhatTheListLeavesOut();

private:
    // Accepts the dialog with `typed` in its name box, answering a message
    // box that comes with `answer`; returns the box's text.
    QString acceptTyped(FileDialog& dialog, const QString& typed, QMessageBox::StandardButton answer);
    QByteArray folder_;
};

void FileDialogTest::initTestCase()
{
    QTemporaryDir dir;
    dir.setAutoRemove(false);
    QVERIFY(dir.isValid());
    folder_ = QFile::encodeName(dir.path());
    QVERIFY(::mkdir(folder_ + '/' + kByteFolder, 0755) == 0);
    QVERIFY(::mkdir(folder_ + '/' + kLookAlike, 0755) == 0);
    for (const QByteArray& name : {kByteFolder + "/song.wav", kBackslashName}) {
        const int fd = ::open(folder_ + '/' + name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
}

void FileDialogTest::cleanupTestCase()
{
    testsupport::removeTree(QFile::decodeName(folder_));
}

QString FileDialogTest::acceptTyped(FileDialog& dialog, const QString& typed, QMessageBox::StandardButton answer)
{
    QString said;
    QTimer answering;
    answering.setInterval(10);
    connect(&answering, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            (box->button(answer) ? box->button(answer) : box->buttons().first())->click();
        }
    });
    answering.start();
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
    dialog.accept();
    return said;
}

void FileDialogTest::chosenByTheBytes_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // to a question the dialog asks
    QTest::addColumn<QByteArray>("chosen"); // under the folder; empty: nothing chosen
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("nameBox"); // after the dialog, where nothing was chosen

    const QString notFound = QStringLiteral("song.wav\nFile not found.\nPlease verify the correct file name was given.");
    QTest::newRow("save into the folder named by a byte")
        << true << "d\\xFF/new.txt" << 0 << kByteFolder + "/new.txt" << "" << "";
    QTest::newRow("save into its look-alike") << true << "d\uFFFD/new.txt" << 0 << kLookAlike + "/new.txt" << "" << "";
    QTest::newRow("open from the folder named by a byte")
        << false << "d\\xFF/song.wav" << 0 << kByteFolder + "/song.wav" << "" << "";
    QTest::newRow("open from the look-alike, which does not hold it")
        << false << "d\uFFFD/song.wav" << int(QMessageBox::Ok) << QByteArray() << notFound << "d\uFFFD/song.wav";
    QTest::newRow("open a name with a real backslash, typed as shown")
        << false << "a\\\\x81.txt" << 0 << kBackslashName << "" << "";
    QTest::newRow("save over a file, agreed") << true << "d\\xFF/song.wav" << int(QMessageBox::Yes)
                                              << kByteFolder + "/song.wav"
                                              << "song.wav already exists.\nDo you want to replace it?" << "";
    QTest::newRow("save over a file, refused")
        << true << "d\\xFF/song.wav" << int(QMessageBox::No) << QByteArray()
        << "song.wav already exists.\nDo you want to replace it?" << "d\\xFF/song.wav";
    QTest::newRow("a folder the list cannot show stays in the name box")
        << false << "d\\xFF" << 0 << QByteArray() << "" << "d\\xFF/";
}

void FileDialogTest::chosenByTheBytes()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QByteArray, chosen);
    QFETCH(QString, said);
    QFETCH(QString, nameBox);
    FileDialog dialog(nullptr, save ? FileDialog::Purpose::Save : FileDialog::Purpose::Open);
    dialog.setDirectory(QFile::decodeName(folder_));
    dialog.open();

    QCOMPARE(acceptTyped(dialog, typed, QMessageBox::StandardButton(answer)), said);
    QCOMPARE(platform::nativeName(dialog.chosenPath()), chosen.isEmpty() ? QByteArray() : folder_ + '/' + chosen);
    QCOMPARE(dialog.result(), chosen.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    if (chosen.isEmpty())
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), nameBox);
}

// The list shows the name doubled where the rule doubles it, and the row
// picked is the file given back.
void FileDialogTest::listsANameWithABackslashAsShown()
{
    FileDialog dialog(nullptr, FileDialog::Purpose::Open);
    dialog.setDirectory(QFile::decodeName(folder_));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QAbstractItemView* list = nullptr;
    for (const char* name : {"listView", "treeView"})
        if (auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(name)); view && view->isVisible())
            list = view;
    QVERIFY(list);
    const QString shown = platform::shownName(kBackslashName);
    QCOMPARE(shown, QStringLiteral("a\\\\x81.txt"));
    const auto listed = [&] {
        const QAbstractItemModel* rows = list->model();
        for (int i = 0; i < rows->rowCount(list->rootIndex()); ++i)
            if (rows->index(i, 0, list->rootIndex()).data().toString() == shown)
                return rows->index(i, 0, list->rootIndex());
        return QModelIndex();
    };
    QTRY_VERIFY(listed().isValid());
    const QModelIndex row = listed();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QCOMPARE(box->text(), shown);
    dialog.accept();
    QCOMPARE(platform::nativeName(dialog.chosenPath()), folder_ + '/' + kBackslashName);
}

// Qt's list leaves out the folder whose name is not UTF-8; the line under
// it names that folder, and choosing it types it into the name box.
void FileDialogTest::namesWhatTheListLeavesOut()
{
    FileDialog dialog(nullptr, FileDialog::Purpose::Save);
    dialog.setDirectory(QFile::decodeName(folder_));
    dialog.open();
    auto* line = dialog.findChild<QLabel*>(QStringLiteral("unlistedNames"));
    QVERIFY(line && line->isVisible());
    QVERIFY2(line->text().contains(QLatin1String("<a href=\"d\\xFF/\">d\\xFF</a>")), qPrintable(line->text()));
    QVERIFY(!line->text().contains(QStringLiteral("\uFFFD")));
    emit line->linkActivated(QStringLiteral("d\\xFF/"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("d\\xFF/"));

    dialog.setDirectory(QFile::decodeName(folder_ + '/' + kLookAlike));
    QTRY_VERIFY(!line->isVisible());
}

QTEST_MAIN(FileDialogTest)
#include "tst_filedialog.moc"
