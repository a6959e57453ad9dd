#include "platform/core/FileDialog.h"

#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QMessageBox>

#include <cstdlib>
#include <sys/stat.h>

namespace platform {

namespace {

// Qt's own texts for the two questions its dialog asks, read in Qt's own
// translation, as its dialog reads them.
const char kQtContext[] = "QFileDialog";
const char kNotFound[] = "%1\nFile not found.\nPlease verify the correct file name was given.";
const char kReplace[] = "%1 already exists.\nDo you want to replace it?";

QString qtText(const char* text)
{
    return QCoreApplication::translate(kQtContext, text);
}

// Whether Qt's own text for a path leads back to the same bytes: a folder Qt
// can list and enter.
bool qtCanName(const QByteArray& native)
{
    return QFile::encodeName(QFile::decodeName(native)) == native;
}

QByteArray lastPart(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The names Qt lists, and their paths, shown by the program's rule. They
// differ from Qt's text only where a name holds a backslash before what
// reads as an escaped byte ("a\x81.txt"), which the rule shows doubled so
// that the name box leads back to that file and not to the byte 0x81.
class ShownNames : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        QVariant value = QIdentityProxyModel::data(index, role);
        if ((role == Qt::DisplayRole && index.column() == 0) || role == QFileSystemModel::FilePathRole)
            return shownName(value.toString().toUtf8());
        return value;
    }
};

} // namespace

FileDialog::FileDialog(QWidget* parent, Purpose purpose) : QFileDialog(parent), purpose_(purpose)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(purpose == Purpose::Save ? AcceptSave : AcceptOpen);
    // Qt's own check of the name typed knows only its text, and would refuse
    // a file whose name it cannot spell; accept() checks by the bytes.
    setFileMode(AnyFile);
    setProxyModel(new ShownNames(this));
}

QString FileDialog::typedName() const
{
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QString();
}

void FileDialog::typeName(const QString& text)
{
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(text);
}

void FileDialog::selectPath(const QString& shown)
{
    const QByteArray path = nativeName(shown);
    if (path.isEmpty())
        return;
    const QByteArray folder = folderOf(path);
    if (!path.startsWith('/') || !qtCanName(folder)) {
        typeName(shown);
        return;
    }
    setDirectory(QFile::decodeName(folder));
    const QByteArray name = lastPart(path);
    if (qtCanName(name))
        selectFile(QFile::decodeName(name));
    typeName(shownName(name));
}

void FileDialog::accept()
{
    const QString typed = typedName();
    // No name, or the way up: Qt's own handling (the selected folder is entered).
    if (typed.isEmpty() || typed == QLatin1String(".."))
        return QFileDialog::accept();

    QByteArray path = nativeName(typed);
    if (path == "~" || path.startsWith("~/")) {
        path = QByteArray(std::getenv("HOME")) + path.mid(1);
    } else if (!path.startsWith('/')) {
        path = QFile::encodeName(directory().absolutePath()) + '/' + path;
    }
    struct stat st {};
    bool exists = ::stat(path.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        // A folder is entered; one that Qt cannot list stays in the name box,
        // for the name of the file in it to be typed after it.
        if (qtCanName(path)) {
            setDirectory(QFile::decodeName(path));
            typeName(QString());
        } else if (!typed.endsWith(QLatin1Char('/'))) {
            typeName(typed + QLatin1Char('/'));
        }
        return;
    }
    // A file's name typed without an extension gets the default one, as in Qt's dialog.
    if (!defaultSuffix().isEmpty() && !path.endsWith('/') && !lastPart(path).contains('.')) {
        path += '.' + nativeName(defaultSuffix());
        exists = ::stat(path.constData(), &st) == 0;
    }
    const QString name = shownName(lastPart(path));
    if (purpose_ == Purpose::Open && !exists) {
        QMessageBox::warning(this, windowTitle(), qtText(kNotFound).arg(name));
        return;
    }
    if (purpose_ == Purpose::Save && exists && !testOption(DontConfirmOverwrite)
        && QMessageBox::warning(this, windowTitle(), qtText(kReplace).arg(name), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
               != QMessageBox::Yes)
        return;
    chosen_ = shownName(path);
    QDialog::accept();
}

} // namespace platform
