/*
 * Keeps a list in which a handler that runs becomes a line. While a log is shown, the platform
 * calls the static heard, which hands the handler to the log held in listening; add works out the
 * name and the depth, and addLine puts the line in, widens the columns and drops the oldest. The
 * changes of the property panel form a chain through changing, so that a change can be written
 * before the first handler it runs. Copying and saving both read the lines back through text.
 */
#include "companion/EventLog.h"

#include "platform/core/FileDialog.h"
#include "platform/core/FileTexts.h"
#include "platform/core/Guard.h"
#include "platform/core/Names.h"
#include "platform/core/ReplaceFile.h"
#include "platform/core/Window.h"
#include "platform/files/FileOps.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace companion {

namespace {

enum Column { Time, Handler, Window };
constexpr int kClassRole = Qt::UserRole;
constexpr int kFunctionRole = Qt::UserRole + 1;

// The log that hears the handlers, set when it is shown and cleared when it is closed or
// destroyed. While it is null, heard and writeChange add no line.
EventLog* listening = nullptr;
// The change the property panel is making, while it makes it.
EventLog::Change* changing = nullptr;

// These two marks keep a title's own direction from reordering the name beside it. They serve the
// screen alone: text takes them out again.
constexpr char16_t kIsolate = 0x2068;    // first strong isolate
constexpr char16_t kIsolateEnd = 0x2069; // pop directional isolate

QString windowText(const QObject* window)
{
    QString text = window->objectName();
    // Only a widget has a title, so the cast is made after isWidgetType has said yes; another
    // object is shown by its name alone.
    const QString title = window->isWidgetType() ? static_cast<const QWidget*>(window)->windowTitle().trimmed()
                                                 : QString();
    // On screen the title is kept apart from the name, whatever its script.
    if (!title.isEmpty())
        text += QStringLiteral(" \u2014 ") + QChar(kIsolate) + title + QChar(kIsolateEnd);
    return text;
}

} // namespace

EventLog::EventLog() : lines_(new QTreeWidget(this)), ticks_(new QCheckBox(this))
{
    setObjectName(QStringLiteral("EventLog"));
    setWindowTitle(tr("Event log"));
    platform::readInLanguageDirection(this);
    // An open log does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    lines_->setObjectName(QStringLiteral("lines"));
    lines_->setAccessibleName(tr("Events"));
    lines_->setRootIsDecorated(false);
    lines_->setUniformRowHeights(true);
    lines_->setAllColumnsShowFocus(true);
    lines_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lines_->setHeaderLabels({tr("Time"), tr("Handler"), tr("Window")});
    // The columns grow to the widest line as lines come (see add): the
    // header's own fitting to the contents measured every line again for
    // each line added, some 15 ms a handler with the log full.
    lines_->header()->setSectionResizeMode(QHeaderView::Interactive);
    lines_->header()->setStretchLastSection(true);
    // The columns start as wide as their titles. From there addLine only ever widens them.
    for (int column : {Time, Handler})
        lines_->header()->resizeSection(column, lines_->header()->sectionSizeHint(column));
    // The columns run right to left, the time first, as the window reads;
    // a handler's name, Latin letters, reads left to right inside its cell.

    ticks_->setObjectName(QStringLiteral("ticks"));
    ticks_->setText(tr("Timer ticks too (the main window's clock, every second)"));
    auto* clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clear"));
    auto* copy = new QPushButton(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setToolTip(tr("Copies the lines selected, or every line when none is"));
    auto* save = new QPushButton(tr("Save…"), this);
    save->setObjectName(QStringLiteral("save"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ticks_);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    buttons->addWidget(copy);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(clear, &QPushButton::clicked, lines_, &QTreeWidget::clear);
    connect(copy, &QPushButton::clicked, this, &EventLog::copy);
    // save reports a failure by throwing, so it is run through the guard and not connected
    // directly as copy is.
    connect(save, &QPushButton::clicked, this, platform::guard([this] { this->save(); }));
    // The class and the function come from the item's data and not from the text on screen, which
    // carries the indent. The line of a change gives an empty function.
    connect(lines_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit handlerChosen(item->data(Handler, kClassRole).toString(), item->data(Handler, kFunctionRole).toString());
    });
}

EventLog::~EventLog()
{
    // Only the log that is listening takes the listener away, so that destroying another one does
    // not silence it.
    if (listening == this) {
        platform::listenToHandlers(nullptr);
        listening = nullptr;
    }
}

void EventLog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    listening = this;
    platform::listenToHandlers(&EventLog::heard);
}

void EventLog::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimised it still listens; closed it hears nothing.
    if (isHidden() && listening == this) {
        platform::listenToHandlers(nullptr);
        listening = nullptr;
    }
}

void EventLog::heard(const QObject* window, const platform::Handler& handler, int depth)
{
    if (listening)
        listening->add(window, handler, depth);
}

// Takes the change now being made as its outer one before it puts itself in its place. Changes
// must therefore end in the reverse order of their making, as objects in nested scopes do, and the
// window must outlive the change, since its pointer is used when the line is written.
EventLog::Change::Change(const QObject* window, const QString& line) : window_(window), line_(line), outer_(changing)
{
    changing = this;
}

// The latest moment for the line: if a handler ran during the change, add has written it already
// and writeChange returns at once.
EventLog::Change::~Change()
{
    if (!refused_)
        writeChange(this);
    changing = outer_;
}

// Goes outward first, so that the outermost change stands above those made inside it. The depth is
// the number of outer changes: of three nested ones, the innermost is written at depth 2.
void EventLog::writeChange(Change* change)
{
    if (change->written_)
        return;
    if (change->outer_)
        writeChange(change->outer_);
    // Marked even when no log listens, so that a log opened halfway through the change does not
    // get its line late.
    change->written_ = true;
    if (listening) {
        int depth = 0;
        for (const Change* c = change->outer_; c; c = c->outer_)
            ++depth;
        listening->addLine(change->window_, change->line_, QString(), depth);
    }
}

// The depth that comes in counts handlers only; the changes being made are added to it. A handler
// at depth 0 inside two nested changes is written at depth 2. A timer's tick keeps its own depth
// and does not cause the change to be written.
void EventLog::add(const QObject* window, const platform::Handler& handler, int depth)
{
    if (handler.timer && !ticks_->isChecked())
        return;
    // A handler a change of the panel runs stands under the change.
    if (changing && !handler.timer) {
        writeChange(changing);
        for (const Change* c = changing; c; c = c->outer_)
            ++depth;
    }
    const QString windowClass = QString::fromLatin1(window->metaObject()->className());
    const QString name = QString::fromLatin1(handler.name);
    addLine(window, windowClass + QLatin1Char('.') + name,
            handler.function.isEmpty() ? name : QString::fromLatin1(handler.function), depth);
}

void EventLog::addLine(const QObject* window, const QString& text, const QString& function, int depth)
{
    QScrollBar* bar = lines_->verticalScrollBar();
    // Asked before the line is added, since adding it can move the bar's maximum. A reader who has
    // scrolled up stays where he is.
    const bool atEnd = bar->value() == bar->maximum();
    const QString windowClass = QString::fromLatin1(window->metaObject()->className());
    auto* item = new QTreeWidgetItem;
    item->setText(Time, QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    // Four spaces for each level: depth 2 puts eight before the name.
    item->setText(Handler, QString(4 * depth, QLatin1Char(' ')) + text);
    item->setText(Window, windowText(window));
    item->setData(Handler, kClassRole, windowClass);
    item->setData(Handler, kFunctionRole, function);
    lines_->addTopLevelItem(item);
    const QFontMetrics metrics(lines_->font());
    // Room for the cell's edges beside the text: with a focus margin of 2 pixels, 2 * (2 + 1) + 8
    // = 14.
    const int margins = 2 * (lines_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lines_) + 1) + 8;
    for (int column : {Time, Handler}) {
        const int wanted = metrics.horizontalAdvance(item->text(column)) + margins;
        if (wanted > lines_->header()->sectionSize(column))
            lines_->header()->resizeSection(column, wanted);
    }
    // The oldest line is at the top. Taking an item out hands it over to the caller, so it must be
    // deleted here.
    while (lines_->topLevelItemCount() > kKeptLines)
        delete lines_->takeTopLevelItem(0);
    if (atEnd)
        lines_->scrollToBottom();
}

QString EventLog::text(bool selectedOnly) const
{
    QString out;
    for (int i = 0; i < lines_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lines_->topLevelItem(i);
        if (selectedOnly && !item->isSelected())
            continue;
        QString window = item->text(Window);
        window.remove(QChar(kIsolate)).remove(QChar(kIsolateEnd));
        out += item->text(Time) + QLatin1Char('\t') + item->text(Handler) + QLatin1Char('\t') + window
               + QLatin1Char('\n');
    }
    return out;
}

void EventLog::copy()
{
    // With no line selected this is false, and text then gives them all.
    const bool selected = !lines_->selectedItems().isEmpty();
    QApplication::clipboard()->setText(text(selected));
}

void EventLog::save()
{
    platform::FileDialog dialog(this, platform::FileDialog::Purpose::Save);
    dialog.setWindowTitle(tr("Save the event log"));
    dialog.setNameFilter(tr("Text files (*.txt);;All files (*)"));
    dialog.selectPath(platform::currentFolder() + QStringLiteral("/events.txt"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.chosenPath();
    // As every file of the learner's is written: a new version beside the
    // old one, put in its place once whole.
    try {
        // The new version takes its place only at commit. A failed write throws before that, and
        // the catch turns it, like a refusal to open the file, into one error that names the path.
        platform::Replacement file(platform::findDestination(platform::nativeName(path)), 0666);
        const QByteArray bytes = text(false).toUtf8();
        if (const int error = platform::writeAll(file.fd(), bytes.constData(), std::size_t(bytes.size())))
            throw platform::Refusal(platform::systemText(error));
        file.commit();
    } catch (const platform::Refusal& refusal) {
        throw platform::Error(platform::fileops::createError(path, refusal.reason()));
    }
}

} // namespace companion
