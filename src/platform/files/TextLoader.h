#pragma once
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QPlainTextEdit;
class QTextDocument;

namespace platform {

// Loads a text file into the text viewer's memo without holding the window.
// The file is opened and checked at once (TextSource::open), read on a
// worker thread, then put into a document of its own on the window's
// thread, a slice of whole lines at a time with the loop turning between
// slices. The memo goes on showing, and taking, its own text until the new
// one is whole; then it shows the new one, as a fresh text (nothing to undo,
// unmodified, the caret and the view at the first line).
//
// A load that ends within a moment is in the memo before load() returns, as
// if it had been read in place; a longer one goes on while the window does,
// shows its progress from kProgressAfterMilliseconds after the press, and
// can be cancelled, which leaves the memo as it was. A new load cancels the
// one before it.
class TextLoader : public QObject {
    Q_OBJECT
public:
    // How long load() may hold the window before it lets the window go on.
    static constexpr int kMomentMilliseconds = 25;
    // How long after the press a load still under way shows its progress.
    static constexpr int kProgressAfterMilliseconds = 125;

    TextLoader(QPlainTextEdit* memo, QObject* parent);
    ~TextLoader() override;

    // 0: every load goes on past the press, however soon it is done.
    int moment() const { return moment_; }
    void setMoment(int milliseconds) { moment_ = milliseconds; }
    // How long the memo takes pieces of the text between two turns of the
    // loop; 0: one piece a turn.
    static constexpr int kSliceMicroseconds = 8000;
    int sliceMicroseconds() const { return sliceMicroseconds_; }
    void setSliceMicroseconds(int microseconds) { sliceMicroseconds_ = microseconds; }

    // Throws platform::Error when the file cannot be opened, or when it is
    // read within the moment and refused or the reading fails.
    void load(const QString& path);
    // Stops the load under way, if any: the memo keeps what it has.
    void cancel();
    bool busy() const { return current_ != nullptr; }
    // The pieces of the text the memo has still to take; 0 until the text is read.
    std::size_t piecesLeft() const { return piecesLeft_; }

signals:
    // The memo holds the loaded text.
    void loaded();
    // A load that went on past the press failed: the error's text.
    void failed(const QString& message);
    // A load goes on past the press (true), or has ended however it ended (false).
    void busyChanged(bool busy);
    // Per cent done, while busy, from kProgressAfterMilliseconds after the press.
    void progress(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Load;
    void textRead(const std::shared_ptr<Load>& load);
    void startTaking();
    bool takeSlice(qint64 nanoseconds);
    void handOver();
    void end(const QString& error = QString());
    void dropStaging();
    void dispose(QTextDocument* document, bool shownInMemo);
    int percentDone() const;

    QPointer<QPlainTextEdit> memo_;
    // Compared with, never reached through: it may be going as its window goes.
    const QObject* memoViewport_;
    std::shared_ptr<Load> current_;
    int moment_ = kMomentMilliseconds;
    int sliceMicroseconds_ = kSliceMicroseconds;
    // The load under way went on past the press (busyChanged(true) was said).
    bool goesOn_ = false;
    QElapsedTimer sincePress_;
    QTimer slice_;
    QTimer progress_;
    // The document the text goes into, with the hidden memo that lays it
    // out as the memo will (see startTaking), until it is handed over.
    QTextDocument* staging_ = nullptr;
    std::unique_ptr<QPlainTextEdit> layoutHolder_;
    std::size_t piecesLeft_ = 0;
    qsizetype taken_ = 0;
    // Documents being deleted on a worker thread; while one the memo showed
    // is, the memo takes no mouse input (see dispose).
    QList<QFuture<void>> disposals_;
    int memoDisposals_ = 0;
};

} // namespace platform
