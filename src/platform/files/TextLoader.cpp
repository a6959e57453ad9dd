#include "platform/files/TextLoader.h"

#include "platform/core/Error.h"
#include "platform/files/TextFile.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

namespace {
constexpr int kProgressMilliseconds = 100;
// The reading's share of the progress; taking the text into the memo's
// document, some ten times as long, is the rest.
constexpr int kReadShare = 10;
// Giving back the memory of a big document takes the system about a
// millisecond for each 10 MB (a text of 256 MiB, some 100 ms); smaller ones
// are deleted in place, bigger ones on a worker thread.
constexpr qint64 kDeleteInPlaceBytes = qint64(16) << 20;
} // namespace

struct TextLoader::Load {
    explicit Load(TextSource opened) : source(std::move(opened)) {}

    TextSource source;
    std::atomic<qint64> done{0};
    std::atomic<bool> cancelled{false};
    QFuture<void> reading;

    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    // Once finished: the text and its lines, or the error's text.
    QString text;
    TextLines lines;
    QString error;

    void run()
    {
        std::optional<QString> read;
        TextLines measured;
        QString failure;
        try {
            read = source.read(&done, &cancelled, &measured);
        } catch (const Error& e) {
            failure = e.text();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        const std::lock_guard<std::mutex> lock(mutex);
        if (read)
            text = std::move(*read);
        lines = std::move(measured);
        error = std::move(failure);
        finished = true;
        ended.notify_all();
    }

    bool waitUntilRead(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return ended.wait_until(lock, deadline, [this] { return finished; });
    }
};

TextLoader::TextLoader(QPlainTextEdit* memo, QObject* parent)
    : QObject(parent), memo_(memo), memoViewport_(memo->viewport())
{
    slice_.setSingleShot(true);
    // A timer, not a posted call: the window's own timers keep their turn between slices.
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, [this] {
        if (!current_ || !staging_)
            return;
        if (takeSlice(qint64(sliceMicroseconds_) * 1000))
            handOver();
        else
            slice_.start();
    });
    progress_.setTimerType(Qt::PreciseTimer);
    connect(&progress_, &QTimer::timeout, this, [this] {
        progress_.setInterval(kProgressMilliseconds);
        emit progress(percentDone());
    });
}

TextLoader::~TextLoader()
{
    // The window is going: the work stops, and nothing is said.
    if (current_)
        current_->cancelled = true;
    layoutHolder_.reset();
    delete staging_;
    for (QFuture<void>& work : disposals_)
        work.waitForFinished();
}

void TextLoader::load(const QString& path)
{
    auto next = std::make_shared<Load>(TextSource::open(path)); // throws before anything changes
    cancel();
    sincePress_.start();
    current_ = next;
    next->reading = QtConcurrent::run([next] { next->run(); });
    disposals_.append(next->reading); // waited for with the rest when the window goes

    // Within the moment the press waits for the text and the memo takes
    // what it can of it: a short text is there when the handler returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(moment_);
    if (moment_ > 0 && next->waitUntilRead(deadline)) {
        if (!next->error.isEmpty()) {
            const QString error = next->error;
            current_.reset();
            throw Error(error);
        }
        startTaking();
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            if (takeSlice(std::min<qint64>(left.count(), qint64(sliceMicroseconds_) * 1000))) {
                handOver();
                return;
            }
        }
    }

    // The window goes on meanwhile.
    if (staging_) {
        slice_.start();
    } else {
        auto* watcher = new QFutureWatcher<void>(this);
        connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, next] {
            watcher->deleteLater();
            if (next == current_)
                textRead(next);
        });
        watcher->setFuture(next->reading);
    }
    progress_.start(std::max<int>(0, kProgressAfterMilliseconds - int(sincePress_.elapsed())));
    goesOn_ = true;
    emit busyChanged(true);
}

void TextLoader::textRead(const std::shared_ptr<Load>& load)
{
    if (!load->error.isEmpty()) {
        end(load->error);
        return;
    }
    startTaking();
    slice_.start();
}

// The text goes into a document of its own, laid out by a memo that is
// never shown, made like the memo and as wide: a memo that is given a
// document some other memo lays out at its width takes it as it is, while
// one given a document no memo lays out lays all its lines out again at
// once (some 0.3 s and 300 bytes a line for a million lines). So the memo
// takes the whole text in one step at the end, and until then it shows and
// keeps its own.
void TextLoader::startTaking()
{
    QTextDocument* shown = memo_->document();
    staging_ = new QTextDocument;
    staging_->setDefaultFont(shown->defaultFont());
    staging_->setDefaultTextOption(shown->defaultTextOption());
    staging_->setDocumentMargin(shown->documentMargin());
    staging_->setIndentWidth(shown->indentWidth());
    staging_->setUseDesignMetrics(shown->useDesignMetrics());
    staging_->setDefaultCursorMoveStyle(shown->defaultCursorMoveStyle());
    auto* layout = new QPlainTextDocumentLayout(staging_);
    if (auto* shownLayout = qobject_cast<QPlainTextDocumentLayout*>(shown->documentLayout()))
        layout->setCursorWidth(shownLayout->cursorWidth());
    staging_->setDocumentLayout(layout);
    staging_->setUndoRedoEnabled(false);

    layoutHolder_ = std::make_unique<QPlainTextEdit>();
    layoutHolder_->setFont(memo_->font());
    layoutHolder_->setLineWrapMode(memo_->lineWrapMode());
    layoutHolder_->setWordWrapMode(memo_->wordWrapMode());
    // Never shown, it is laid out by nobody: its text's width is the memo's.
    layoutHolder_->viewport()->resize(memo_->viewport()->size());
    layoutHolder_->setDocument(staging_);
    // The layout keeps the width of its widest line, which a new width sets
    // to the whole width, and whenever it lays that line out again narrower
    // it measures every line of the document anew, making a layout for each
    // (0.2 s and 300 bytes a line for a million lines): as the memo took
    // the text, the line it kept was the document's last, laid out first.
    // A document made empty from two lines keeps no line, as one the memo's
    // own setPlainText empties first.
    QTextCursor(staging_).insertBlock();
    staging_->clear();

    piecesLeft_ = current_->lines.pieceEnds.size();
    taken_ = 0;
}

// Whole lines, the last piece first, each put at the document's start:
// the document's trees grow more cheaply so than from the front (a fifth
// less time at 100 MB). Each slice is one change of the document, which its
// layout follows for the lines of that slice alone.
bool TextLoader::takeSlice(qint64 nanoseconds)
{
    if (piecesLeft_ == 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    const QString& text = current_->text;
    const std::vector<qsizetype>& ends = current_->lines.pieceEnds;
    QTextCursor cursor(staging_);
    cursor.beginEditBlock();
    do {
        const std::size_t piece = --piecesLeft_;
        const qsizetype start = piece > 0 ? ends[piece - 1] : 0;
        cursor.setPosition(0);
        cursor.insertText(QString::fromRawData(text.constData() + start, ends[piece] - start));
        taken_ += ends[piece] - start;
    } while (piecesLeft_ > 0 && clock.nsecsElapsed() < nanoseconds);
    cursor.endEditBlock();
    return piecesLeft_ == 0;
}

// As a memo's setPlainText leaves it: nothing to undo, unmodified, the
// caret at the start and the text shown from its first line.
void TextLoader::handOver()
{
    QPlainTextEdit* memo = memo_;
    QTextDocument* shown = memo->document();
    QTextDocument* text = staging_;
    staging_ = nullptr;
    // A font the memo took meanwhile (the desktop's font changed).
    if (text->defaultFont() != shown->defaultFont())
        text->setDefaultFont(shown->defaultFont());
    text->setUndoRedoEnabled(shown->isUndoRedoEnabled());
    text->setModified(false);
    // The memo's control deletes a document of its own in place as it takes the next.
    shown->setParent(nullptr);
    text->setParent(memo);
    memo->setDocument(text);
    // The caret at the start, shown as the memo's focus has it.
    memo->setTextCursor(QTextCursor(text));
    // From now on the memo alone lays the text out, at its next change of width or font.
    layoutHolder_.reset();
    memo->verticalScrollBar()->setValue(0);
    dispose(shown, true);
    end();
    emit loaded();
}

void TextLoader::cancel()
{
    if (!current_)
        return;
    current_->cancelled = true;
    dropStaging();
    end();
}

void TextLoader::dropStaging()
{
    layoutHolder_.reset();
    if (staging_)
        dispose(std::exchange(staging_, nullptr), false);
}

void TextLoader::end(const QString& error)
{
    const std::shared_ptr<Load> load = std::move(current_);
    slice_.stop();
    progress_.stop();
    piecesLeft_ = 0;
    taken_ = 0;
    // The text read, as big as the file, is given back on a worker thread
    // too. A reading still under way ends there, its load with it.
    if (load) {
        QString text;
        {
            const std::lock_guard<std::mutex> lock(load->mutex);
            if (load->finished) {
                text = std::move(load->text);
                load->lines = TextLines();
            }
        }
        if (text.size() * qint64(sizeof(QChar)) > kDeleteInPlaceBytes)
            disposals_.append(QtConcurrent::run([text = std::move(text)]() mutable { text = QString(); }));
    }
    if (disposals_.size() > 16)
        disposals_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
    if (std::exchange(goesOn_, false))
        emit busyChanged(false);
    if (!error.isEmpty())
        emit failed(error);
}

// A big document is deleted on a worker thread, where the system's work of
// taking its memory back does not hold the window. Nothing of the window's
// refers to it by then but what the memo's control may keep of the last
// double click and drag, which only the mouse uses: the memo takes no mouse
// input until the document is gone, a moment.
void TextLoader::dispose(QTextDocument* document, bool shownInMemo)
{
    if (textMemory(document->characterCount(), document->blockCount()) <= kDeleteInPlaceBytes) {
        delete document;
        return;
    }
    document->moveToThread(nullptr);
    const bool guard = shownInMemo && memo_;
    if (guard && memoDisposals_++ == 0)
        memo_->viewport()->installEventFilter(this);
    const QFuture<void> deleting = QtConcurrent::run([document] { delete document; });
    disposals_.append(deleting);
    if (!guard)
        return;
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (--memoDisposals_ == 0 && memo_)
            memo_->viewport()->removeEventFilter(this);
    });
    watcher->setFuture(deleting);
}

bool TextLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memoViewport_ && memoDisposals_ > 0) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

int TextLoader::percentDone() const
{
    if (!current_)
        return 0;
    if (!staging_)
        return int(kReadShare * current_->done.load() / std::max<qint64>(current_->source.size(), 1));
    return kReadShare + int((100 - kReadShare) * taken_ / std::max<qsizetype>(current_->text.size(), 1));
}

} // namespace platform
