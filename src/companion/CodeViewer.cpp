/*
 * Builds the code window and fills its tabs with a unit's embedded files. The unit list is read
 * once from the resources; showUnit then loads the files of one unit into the tabs, and
 * showHandler goes through it before looking for a function's definition. The name of the loaded
 * unit is kept in shown_, which decides whether the pages must be read again and which window is
 * saved as a project. Search, copy and line marking work on the editor pages, each found by its
 * file suffix.
 */
#include "companion/CodeViewer.h"

#include "export/Export.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

#include "companion/CodeEditor.h"
#include "companion/Highlighters.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace companion {

namespace {

// Where the build puts the units' files: ":/code/<folder>/UnitN.<suffix>",
// the folder being the unit's folder under src/.
const char kCodeRoot[] = ":/code";
// Gives the order of the tabs. Each suffix is also the object name of its page, which page() looks
// up and showUnit appends to the file's path.
const char* const kSuffixes[] = {"h", "cpp", "ui"};
// The item's user data holds the unit's name, so the folder needs a role of its own.
constexpr int kFolderRole = Qt::UserRole + 1;

// The units the program was built from, in number order, each with its folder.
QList<QPair<QString, QString>> builtUnits()
{
    QList<QPair<QString, QString>> units;
    const QDir root{QString::fromLatin1(kCodeRoot)};
    // A unit is listed by its .cpp file alone; chopped(4) turns "Unit18.cpp" into "Unit18".
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& file : QDir(root.filePath(folder)).entryList({QStringLiteral("Unit*.cpp")}, QDir::Files))
            units.append({file.chopped(4), folder});
    QCollator numbers;
    // Compares digits as numbers, so that Unit2 comes before Unit10.
    numbers.setNumericMode(true);
    std::sort(units.begin(), units.end(), [&](const auto& a, const auto& b) { return numbers(a.first, b.first); });
    return units;
}

// Gives an empty string when the file can't be opened, so a unit without one of the files shows a
// blank page for it.
QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Enter searches on, Shift+Enter back.
class FindKeys : public QObject {
public:
    // The line edit is the parent and deletes the filter with itself, so the caller need not keep
    // a pointer.
    FindKeys(QLineEdit* edit, std::function<void(bool)> find) : QObject(edit), find_(std::move(find))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps
            // the key from the line edit.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                find_(key->modifiers() & Qt::ShiftModifier);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> find_;
};

// Asks for the folder of a project: an existing folder, or the name of a new
// one typed in a folder that exists (Qt's folder dialog would refuse a name
// that is not there yet).
class ProjectFolderDialog : public QFileDialog {
public:
    ProjectFolderDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title)
    {
        // Keeps the dialog Qt's own, whose accept button runs the override below.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::ShowDirsOnly);
        setFileMode(QFileDialog::Directory);
        setLabelText(QFileDialog::Accept, CodeViewer::tr("Save"));
    }

    QString folder() const { return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_; }

    // Takes a single name that doesn't exist yet if its parent folder does, and closes through
    // QDialog, stepping over QFileDialog's check for existence. For "/home/x/form2", "/home/x"
    // must exist. Other input goes to QFileDialog::accept, which may keep the dialog open. The
    // folder is not created here.
    void accept() override
    {
        const QStringList typed = selectedFiles();
        if (typed.size() == 1 && !QFileInfo::exists(typed.first()) && QFileInfo(typed.first()).dir().exists()) {
            chosen_ = typed.first();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    // Set only for a folder that doesn't exist yet; when empty, folder() falls back on the
    // dialog's own selection.
    QString chosen_;
};

} // namespace

CodeViewer::CodeViewer()
    : units_(new QComboBox(this)), files_(new QTabWidget(this)), find_(new QLineEdit(this)), found_(new QLabel(this))
{
    setObjectName(QStringLiteral("CodeViewer"));
    platform::readInLanguageDirection(this);
    // Closing the other windows can end the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    units_->setObjectName(QStringLiteral("units"));
    units_->setAccessibleName(tr("The window's unit"));
    // The list shows the unit with its folder, but lookups go by the data: the plain unit name for
    // findData, and the folder for the resource path.
    for (const auto& [unit, folder] : builtUnits()) {
        units_->addItem(QStringLiteral("%1  (src/%2)").arg(unit, folder), unit);
        units_->setItemData(units_->count() - 1, folder, kFolderRole);
    }
    auto* unitLabel = new QLabel(tr("Unit:"), this);
    unitLabel->setBuddy(units_);

    files_->setObjectName(QStringLiteral("files"));
    files_->setAccessibleName(tr("The unit's files"));
    files_->setDocumentMode(true);
    for (const char* suffix : kSuffixes) {
        auto* page = new CodeEditor(files_);
        page->setObjectName(QLatin1String(suffix));
        // The design is XML; the other two are C++. The highlighter belongs to the page's document
        // and is deleted with it.
        if (QLatin1String(suffix) == QLatin1String("ui"))
            new XmlHighlighter(page->document());
        else
            new CppHighlighter(page->document());
        files_->addTab(page, QString());
    }
    // The pages' stack says what the tabs do.
    if (auto* stack = files_->findChild<QStackedWidget*>())
        stack->setAccessibleName(files_->accessibleName());

    find_->setObjectName(QStringLiteral("find"));
    find_->setAccessibleName(tr("Find in the code"));
    find_->setPlaceholderText(tr("Find (Ctrl+F)"));
    found_->setObjectName(QStringLiteral("found"));
    auto* copyPage = new QPushButton(tr("Copy"), this);
    copyPage->setObjectName(QStringLiteral("copy"));
    copyPage->setToolTip(tr("Copies the selected code, or the whole page when nothing is selected"));
    auto* saveProject = new QPushButton(tr("Save as a project…"), this);
    saveProject->setObjectName(QStringLiteral("saveProject"));
    saveProject->setToolTip(
        tr("Writes a project of its own that builds and runs this window, into a new or empty folder"));
    // "Previous" before "Next", as the window reads and as Tab goes.
    auto* previous = new QPushButton(tr("Previous"), this);
    previous->setToolTip(tr("Shift+Enter or Shift+F3"));
    auto* next = new QPushButton(tr("Next"), this);
    next->setToolTip(tr("Enter or F3"));

    auto* top = new QHBoxLayout;
    top->addWidget(unitLabel);
    top->addWidget(units_);
    top->addWidget(copyPage);
    top->addWidget(saveProject);
    top->addStretch(1);
    top->addWidget(find_, 2);
    top->addWidget(previous);
    top->addWidget(next);
    top->addWidget(found_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(files_, 1);
    resize(900, 640);

    // Owned by the line edit, so the pointer is not kept.
    new FindKeys(find_, [this](bool backwards) { findNext(backwards); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    auto* findKey = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(findKey, &QShortcut::activated, this, [this] {
        find_->setFocus(Qt::ShortcutFocusReason);
        // Typing then replaces the previous search words.
        find_->selectAll();
    });
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] { findNext(false); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this, [this] { findNext(true); });
    // A line number or "Not found" belongs to the old words, so it goes as soon as they change.
    connect(find_, &QLineEdit::textChanged, found_, &QLabel::clear);
    connect(copyPage, &QPushButton::clicked, this, [this] { copy(); });
    connect(saveProject, &QPushButton::clicked, this, platform::guard([this] { saveAsProject(); }));
    // activated comes only from the user's choice, so setCurrentIndex in showUnit doesn't call
    // back into it. It also comes when the current item is chosen again, which matters for the
    // first item: it is current from the start, though no unit is loaded yet.
    connect(units_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { showUnit(units_->itemData(index).toString()); });
}

// Swaps the prefix and keeps the rest: "Form18" and "TForm18" both give "Unit18". A name with
// neither prefix is returned unchanged, and showUnit then refuses it unless it is a unit's name.
QString CodeViewer::unitOf(const QString& windowName)
{
    QString unit = windowName;
    if (unit.startsWith(QLatin1String("Form")))
        unit.replace(0, 4, QStringLiteral("Unit"));
    else if (unit.startsWith(QLatin1String("TForm")))
        unit.replace(0, 5, QStringLiteral("Unit"));
    return unit;
}

bool CodeViewer::showUnit(const QString& unit)
{
    const int index = units_->findData(unit);
    if (index < 0)
        return false;
    units_->setCurrentIndex(index);
    // Loading again would lose the caret, the mark and the scroll position, so a unit already
    // shown only has its .cpp tab brought forward.
    if (shown_ != unit) {
        shown_ = unit;
        const QString folder = units_->itemData(index, kFolderRole).toString();
        const QString base = QStringLiteral("%1/%2/%3").arg(QLatin1String(kCodeRoot), folder, unit);
        for (int i = 0; i < files_->count(); ++i) {
            // The constructor adds no other kind of page to the tabs, which the cast relies on.
            auto* editor = static_cast<CodeEditor*>(files_->widget(i));
            const QString suffix = editor->objectName();
            editor->setPlainText(readResource(base + QLatin1Char('.') + suffix));
            // Drops the line marked in the previous unit.
            editor->setExtraSelections({});
            files_->setTabText(i, unit + QLatin1Char('.') + suffix);
            editor->setAccessibleName(files_->tabText(i));
        }
        setWindowTitle(tr("Code: %1").arg(QStringLiteral("src/%1/%2").arg(folder, unit)));
    }
    files_->setCurrentWidget(page(QStringLiteral("cpp")));
    return true;
}

bool CodeViewer::showHandler(const QString& windowClass, const QString& function)
{
    if (!showUnit(unitOf(windowClass)))
        return false;
    // A definition starts its line; a call to the same function is indented.
    const QRegularExpression definition(QStringLiteral("^\\S.*\\b%1::%2\\s*\\(")
                                            .arg(QRegularExpression::escape(windowClass),
                                                 QRegularExpression::escape(function)));
    for (const char* suffix : {"cpp", "h"}) {
        CodeEditor* editor = page(QLatin1String(suffix));
        const QTextCursor at = editor->document()->find(definition);
        if (at.isNull())
            continue;
        files_->setCurrentWidget(editor);
        // Block numbers start at 0, while markLine counts from 1.
        editor->markLine(at.blockNumber() + 1);
        return true;
    }
    return false;
}

QString CodeViewer::unit() const
{
    return shown_;
}

// Null for a suffix that has no tab.
CodeEditor* CodeViewer::page(const QString& suffix) const
{
    return files_->findChild<CodeEditor*>(suffix);
}

CodeEditor* CodeViewer::currentPage() const
{
    return static_cast<CodeEditor*>(files_->currentWidget());
}

void CodeViewer::copy()
{
    CodeEditor* editor = currentPage();
    if (!editor)
        return;
    // Going through the fragment gives ordinary line breaks; selectedText() would put Unicode
    // paragraph separators between the lines.
    const QTextCursor selection = editor->textCursor();
    QApplication::clipboard()->setText(selection.hasSelection() ? selection.selection().toPlainText()
                                                                : editor->toPlainText());
}

void CodeViewer::saveAsProject()
{
    // Empty until a unit has been shown, when there is no window to export.
    if (shown_.isEmpty())
        return;
    // Drops the four letters of "Unit": "Unit2" gives "Form2", and the suggested folder is
    // "form2".
    const QString window = QStringLiteral("Form") + shown_.mid(4);
    ProjectFolderDialog dialog(this, tr("Save %1 as a project: a new folder, or an empty one").arg(window));
    dialog.setObjectName(QStringLiteral("projectFolder"));
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(window.toLower());
    if (dialog.exec() != QDialog::Accepted || dialog.folder().isEmpty())
        return;
    const QString folder = dialog.folder();
    exporter::exportProject(window, QFile::encodeName(folder));
    platform::showMessage(tr("The project of %1 is in %2. Build and run it there with:\n"
                             "cmake -S . -B build && cmake --build build\nbuild/%3")
                              .arg(window, QDir::toNativeSeparators(folder), window.toLower()));
}

// Searches from the caret in the page shown, ignoring case since no flag asks for it. A match
// becomes the selection, and the next search starts from its end, or from its start when going
// backwards, so repeated calls move on.
void CodeViewer::findNext(bool backwards)
{
    const QString words = find_->text();
    CodeEditor* editor = currentPage();
    if (words.isEmpty() || !editor)
        return;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor at = editor->document()->find(words, editor->textCursor(), flags);
    if (at.isNull()) {
        // From the other end, once round.
        QTextCursor start(editor->document());
        if (backwards)
            start.movePosition(QTextCursor::End);
        // Tried once from the far end, so a sole match is found again and words that don't occur
        // end in "Not found" with the caret unmoved.
        at = editor->document()->find(words, start, flags);
    }
    if (at.isNull()) {
        found_->setText(tr("Not found"));
        return;
    }
    editor->setTextCursor(at);
    editor->centerCursor();
    found_->setText(tr("Line %1").arg(at.blockNumber() + 1));
}

} // namespace companion
