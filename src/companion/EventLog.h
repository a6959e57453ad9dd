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
    void copy();
    void save();

    QTreeWidget* lines_;
    QCheckBox* ticks_;
};

} // namespace companion
