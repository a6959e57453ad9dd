#include "platform/core/FileDialog.h"

#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Qt's own texts for the two questions its dialog asks, read in Qt's own
// translation, as its dialog reads them.
const char kQtContext[] = "QFileDialog";
const char kNotFound[] = "%1\nFile not found.\nPlease verify the correct file name was given.";
const char kReplace[] = "%1 already exists.\nDo you want to replace it?";
// How many of the names the list leaves out are named under it.
constexpr qsizetype kMostUnlisted = 12;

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

    unlisted_ = new QLabel(this);
    unlisted_->setObjectName(QStringLiteral("unlistedNames"));
    unlisted_->setWordWrap(true);
    unlisted_->setTextFormat(Qt::RichText);
    unlisted_->hide();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(unlisted_, grid->rowCount(), 0, 1, grid->columnCount());
    connect(unlisted_, &QLabel::linkActivated, this, [this](const QString& link) { typeName(link); });
    // Every move to another folder sets the root of Qt's list, however it is made.
    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::rootPathChanged, this, [this] { nameUnlisted(); });
}

void FileDialog::showEvent(QShowEvent* event)
{
    nameUnlisted();
    QFileDialog::showEvent(event);
}

void FileDialog::nameUnlisted()
{
    const QByteArray folder = QFile::encodeName(directory().absolutePath());
    QStringList links;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (qtCanName(name))
                continue;
            struct stat st {};
            const bool isFolder = ::stat((folder + '/' + name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
            const QString shown = shownName(name);
            // A folder's link types it with its slash, for the file's name to follow.
            const QString typed = isFolder ? shown + QLatin1Char('/') : shown;
            links << QStringLiteral("<a href=\"%1\">%2</a>").arg(typed.toHtmlEscaped(), shown.toHtmlEscaped());
        }
        ::closedir(dir);
    }
    links.sort();
    unlisted_->setVisible(!links.isEmpty());
    if (links.isEmpty())
        return;
    // A folder of many such names gets a line, not a page.
    const qsizetype more = links.size() - kMostUnlisted;
    if (more > 0)
        links = links.mid(0, kMostUnlisted) << tr("and %n more", nullptr, int(more));
    unlisted_->setText(tr("Not in the list, as their names are not UTF-8 (choose one to type it): %1")
                           .arg(links.join(QStringLiteral(" \u00b7 "))));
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
