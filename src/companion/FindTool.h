#pragma once
#include "companion/ToolSearch.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace platform {
class UpDown;
}

namespace companion {

// The search for a tool: as the learner types, the tools whose name or panes
// hold the words, with their number, page, name and the first line of their
// description. Enter or a double click closes it and steps the main window's
// up-down to the tool found, so that the browser's step handler shows it;
// Escape closes it and changes nothing.
class FindTool : public QWidget {
    Q_OBJECT
public:
    // Reads the tools' texts from the main window's panes.
    explicit FindTool(QWidget* mainWindow);

    // Gives the words the focus, selected for new typing.
    void focusWords();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void search();
    void choose();
    void closeToMain();

    QPointer<QWidget> main_;
    QPointer<platform::UpDown> upDown_;
    ToolSearch search_;
    QLineEdit* words_;
    QTreeWidget* results_;
    QLabel* status_;
};

} // namespace companion
