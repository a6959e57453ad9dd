/*
 * Reads a text file on a worker thread while the window's thread waits briefly and then goes on.
 * load() opens the file, starts Load::run() on a shared Load, and either hands the text over
 * itself or leaves that to finish(), called through a QFutureWatcher. The Load belongs jointly to
 * the worker and the loader, so dropping it here never pulls it from under a reading in progress.
 * Which Load current_ points to decides whether a result still counts.
 */
#include "platform/files/TextLoader.h"

#include "platform/core/Error.h"
#include "platform/files/TextFile.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>

namespace platform {

namespace {
constexpr int kProgressMilliseconds = 100;
} // namespace

struct TextLoader::Load {
    explicit Load(TextSource opened) : source(std::move(opened)) {}

    TextSource source;
    std::atomic<qint64> done{0};
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::optional<QString> text;
    QString error;

    // Runs on the worker. The slow read happens outside the mutex; only the results are stored
    // under it, together with `finished`, so a waiter that sees the flag also sees them.
    // Exceptions become text because they have to be reported on the loader's thread.
    void run()
    {
        std::optional<QString> read;
        QString failure;
        try {
            read = source.read(&done, &cancelled);
        } catch (const Error& e) {
            failure = e.text();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        const std::lock_guard<std::mutex> lock(mutex);
        text = std::move(read);
        error = std::move(failure);
        finished = true;
        ended.notify_all();
    }
};

TextLoader::TextLoader(QObject* parent) : QObject(parent)
{
    poll_.setInterval(kProgressMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] {
        // An empty file has size 0; the divisor of at least 1 keeps the division valid. With 64 of
        // 256 MiB read this gives 25.
        if (current_)
            emit progress(int(100 * current_->done.load() / std::max<qint64>(current_->source.size(), 1)));
    });
}

TextLoader::~TextLoader()
{
    // The window is going: the reading stops, and nothing is said.
    if (current_)
        current_->cancelled = true;
}

void TextLoader::load(const QString& path)
{
    auto next = std::make_shared<Load>(TextSource::open(path)); // throws before anything changes
    cancel();
    QFuture<void> reading = QtConcurrent::run([next] { next->run(); });
    {
        std::unique_lock<std::mutex> lock(next->mutex);
        // The predicate also covers a reading that ended before the wait began, whose notification
        // nobody would receive.
        if (moment_ > 0
            && next->ended.wait_for(lock, std::chrono::milliseconds(moment_), [&] { return next->finished; })) {
            // Read within the moment: handed over as if read in place.
            if (!next->error.isEmpty())
                throw Error(next->error);
            const QString text = std::move(*next->text);
            // Unlocked first, so that no slot runs with the mutex held.
            lock.unlock();
            emit loaded(text);
            return;
        }
    }
    current_ = next;
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, next] {
        watcher->deleteLater();
        finish(next);
    });
    // Set after the connection, so that a reading already finished is still reported.
    watcher->setFuture(reading);
    poll_.start();
    emit busyChanged(true);
    emit progress(int(100 * next->done.load() / std::max<qint64>(next->source.size(), 1)));
}

void TextLoader::cancel()
{
    if (!current_)
        return;
    current_->cancelled = true;
    current_.reset();
    poll_.stop();
    emit busyChanged(false);
}

void TextLoader::finish(const std::shared_ptr<Load>& load)
{
    if (load != current_)
        return; // cancelled, or followed by another load
    // Cleared before the signals, so that a slot finds busy() false.
    current_.reset();
    poll_.stop();
    emit busyChanged(false);
    if (!load->error.isEmpty())
        emit failed(load->error);
    else if (load->text)
        emit loaded(*load->text);
}

} // namespace platform
