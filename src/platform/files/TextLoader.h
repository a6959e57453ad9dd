#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace platform {

// Loads a text file for the text viewer without holding the window: the
// file is opened and checked at once (TextSource::open), then read on a
// worker thread. A load that ends within a moment is handed over before
// load() returns, as if it had been read in place; a longer one reports its
// progress while the window goes on, and can be cancelled. A new load
// cancels the one before it.
class TextLoader : public QObject {
    Q_OBJECT
public:
    // How long load() waits for the text before it lets the window go on.
    static constexpr int kMomentMilliseconds = 150;

    explicit TextLoader(QObject* parent = nullptr);
    ~TextLoader() override;

    // 0: every load goes on past its moment, however soon it is read.
    int moment() const { return moment_; }
    void setMoment(int milliseconds) { moment_ = milliseconds; }

    // Throws platform::Error when the file cannot be opened, or when it is
    // read within the moment and the reading fails.
    void load(const QString& path);
    // Stops the load under way, if any: nothing is handed over.
    void cancel();
    bool busy() const { return current_ != nullptr; }

signals:
    // The whole text, decoded with its line breaks unified.
    void loaded(const QString& text);
    // A load that went on past the moment failed: the error's text.
    void failed(const QString& message);
    // A load goes on past the moment (true), or has ended however it ended (false).
    void busyChanged(bool busy);
    // Per cent of the file read, while busy.
    void progress(int percent);

private:
    struct Load;
    void finish(const std::shared_ptr<Load>& load);

    std::shared_ptr<Load> current_;
    int moment_ = kMomentMilliseconds;
    QTimer poll_;
};

} // namespace platform
