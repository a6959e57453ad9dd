#pragma once
#include <QWidget>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
struct Handler;
}

namespace companion {

// The event log: while it is open, each handler of the windows that runs is
// one line, with the time, the handler's name as the design gives it
// ("TForm2.Edit1Change", indented under the handler it runs inside) and its
// window. It keeps the last 1,000 lines; they can be cleared, copied and
// saved as text. While it is closed it hears nothing and costs nothing.
class EventLog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKeptLines = 1000;

    EventLog();
    ~EventLog() override;

    // The log's lines as text: one line each, time, handler and window
    // parted by tabs; the selected lines, or all when none is selected.
    QString text(bool selectedOnly) const;

    // A change the property panel makes to a component of a window, as a
    // line of its own ("TForm3.MaskEdit1.MaxLength := 4"). The line is
    // written once the change is made, before the lines of the handlers the
    // change runs, which stand indented under it; a change refused writes
    // nothing. Nothing is written while the log is closed.
    class Change {
    public:
        Change(const QObject* window, const QString& line);
        ~Change();
        void refuse() { refused_ = true; }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        friend class EventLog;
        const QObject* window_;
        QString line_;
        bool refused_ = false;
        bool written_ = false;
        Change* outer_;
    };

signals:
    // A double click on a line: the class of the handler's window and the
    // member function that runs the handler.
    void handlerChosen(const QString& windowClass, const QString& function);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static void heard(const QObject* window, const platform::Handler& handler, int depth);
    void add(const QObject* window, const platform::Handler& handler, int depth);
    void addLine(const QObject* window, const QString& text, const QString& function, int depth);
    // Writes the change being made, if it is not written yet.
    static void writeChange(Change* change);
    void copy();
    void save();

    QTreeWidget* lines_;
    QCheckBox* ticks_;
};

} // namespace companion
