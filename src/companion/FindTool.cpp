/*
 * Searches the tools' texts as words are typed and takes the main window to the tool chosen. The
 * texts are read from the main window's panes once, at construction; search then fills the list
 * from them, and choose steps the main window's up-down to the number stored with the current
 * line. The focus can stay in the word field throughout, because the event filter passes the
 * moving keys on to the list.
 */
#include "companion/FindTool.h"

#include "platform/core/Window.h"
#include "platform/widgets/UpDown.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace companion {

namespace {

enum Column { Number, Page, Name, Description, Found };

// Gives one entry for each line of the pane, empty lines included, so that positions in the list
// match those in the pane. The main window must already hold a text edit of this name.
QStringList paneLines(const QWidget* mainWindow, const char* pane)
{
    QStringList lines;
    const auto* memo = mainWindow->findChild<QPlainTextEdit*>(QLatin1String(pane));
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// The tools as the main window shows them: the catalogue's page and name, and
// the lines its panes hold.
QList<ToolTexts> toolTexts(const QWidget* mainWindow)
{
    return catalogueTexts([mainWindow](const char* pane) { return paneLines(mainWindow, pane); });
}

} // namespace

// The main window must be complete, with its panes filled, before this runs: the texts are not
// read again later. Both pointers to it turn null if their object is destroyed.
FindTool::FindTool(QWidget* mainWindow)
    : main_(mainWindow), upDown_(mainWindow->findChild<platform::UpDown*>(QStringLiteral("ud1"))),
      search_(toolTexts(mainWindow)), words_(new QLineEdit(this)), results_(new QTreeWidget(this)),
      status_(new QLabel(this))
{
    setObjectName(QStringLiteral("FindTool"));
    setWindowTitle(tr("Find a tool"));
    platform::readInLanguageDirection(this);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* prompt = new QLabel(tr("Type a word of the tool's name, its description or its properties:"), this);
    prompt->setBuddy(words_);
    words_->setObjectName(QStringLiteral("words"));
    words_->setAccessibleName(tr("Words to find"));
    words_->installEventFilter(this);

    results_->setObjectName(QStringLiteral("results"));
    results_->setAccessibleName(tr("Tools found"));
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->setHeaderLabels({tr("Tool number"), tr("Page"), tr("Tool"), tr("Description"), tr("Found in")});
    results_->header()->setStretchLastSection(true);
    results_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise set this one back to fitting its
    // contents.
    results_->header()->setSectionResizeMode(Found, QHeaderView::Stretch);
    status_->setObjectName(QStringLiteral("status"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(words_);
    layout->addWidget(results_, 1);
    layout->addWidget(status_);
    resize(760, 380);

    connect(words_, &QLineEdit::textChanged, this, &FindTool::search);
    connect(results_, &QTreeWidget::itemActivated, this, &FindTool::choose);
    // Nothing has been typed yet, so no signal has come; this gives the list and the status line
    // their first state.
    search();
}

void FindTool::focusWords()
{
    words_->setFocus();
    words_->selectAll();
}

void FindTool::search()
{
    results_->clear();
    const QList<ToolMatch> found = search_.find(words_->text());
    for (const ToolMatch& m : found) {
        const ToolTexts& t = search_.tool(m.tool);
        auto* item = new QTreeWidgetItem(results_);
        item->setText(Number, QString::number(t.tool));
        item->setText(Page, t.page);
        item->setText(Name, t.name);
        item->setText(Description, firstLine(t.description));
        item->setText(Found, m.line.trimmed());
        // The number is kept as data too, so that choose does not depend on the text shown.
        item->setData(Number, Qt::UserRole, t.tool);
    }
    // The first tool is made current at once, so that Enter works straight after typing.
    if (!found.isEmpty())
        results_->setCurrentItem(results_->topLevelItem(0));
    status_->setText(found.isEmpty()
                         ? tr("No tool holds these words.")
                         : tr("Tools: %1. Enter takes you to the tool selected, Esc closes the search.").arg(found.size()));
}

// With nothing found there is no current line, and the window stays open. Otherwise the number is
// read first, the search closes, and only then does the up-down step, with the main window in
// front again.
void FindTool::choose()
{
    QTreeWidgetItem* item = results_->currentItem();
    if (!item)
        return;
    const int tool = item->data(Number, Qt::UserRole).toInt();
    closeToMain();
    // As the up-down's arrows would: the position, its edit, its click, and
    // with it the browser's step handler.
    if (upDown_)
        upDown_->stepTo(tool);
}

void FindTool::closeToMain()
{
    close();
    if (main_ && main_->isVisible()) {
        main_->raise();
        main_->activateWindow();
    }
}

bool FindTool::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows move through the tools while the words keep the focus.
    if (watched == words_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list moves its current line as if it had the focus; returning true keeps the key
            // from the word field.
            QCoreApplication::sendEvent(results_, key);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindTool::keyPressEvent(QKeyEvent* event)
{
    // Escape arrives here from the child that has the focus, once that child has left it unused.
    // With a modifier held it is passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeToMain();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace companion
