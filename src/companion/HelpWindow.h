#pragma once
#include <QWidget>

class QTextBrowser;

namespace companion {

// The help page: how the program works (the browser, the exercises, the level
// test), the keys of the search, the event log and the code viewer, and
// where the code lives.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    QTextBrowser* page() const { return page_; }

private:
    QString html() const;
    QTextBrowser* page_;
};

} // namespace companion
