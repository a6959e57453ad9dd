#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace companion {

// A text as the tool search compares it: Arabic without its diacritics and
// tatweel, with the common spelling variants made one (أ إ آ ٱ → ا, ى → ي,
// ة → ه, ؤ → و, ئ → ي), and Latin letters without case, so that "اداة"
// finds "أداة" and "mask" finds "MASK EDIT".
QString foldForSearch(const QString& text);

// What the search reads of one tool: its name, and the lines of its two
// panes as the panes hold them.
struct ToolTexts {
    int tool = 0;
    QString page;
    QString name;
    QStringList description;
    QStringList properties;
};

// The 33 tools' texts in the catalogue's order: its page and name, and the
// lines of each of the tool's panes as paneLines gives them (a pane named by
// its design name; nullptr for a tool without that pane).
QList<ToolTexts> catalogueTexts(const std::function<QStringList(const char* pane)>& paneLines);

// The first line of a pane that holds more than blanks, without its outer
// blanks: what a list of the tools shows of the description.
QString firstLine(const QStringList& lines);

// One tool the search found, and the first line that matched (its name, or
// a line of one of its panes).
struct ToolMatch {
    int tool = 0;
    QString line;
};

// The tools whose texts hold every word of the query, those whose name holds
// them first, each group in tool order. An empty query finds every tool.
class ToolSearch {
public:
    explicit ToolSearch(QList<ToolTexts> tools);

    QList<ToolMatch> find(const QString& query) const;
    const ToolTexts& tool(int number) const;

private:
    struct Line {
        QString text;   // as shown
        QString folded; // as compared
    };
    struct Entry {
        ToolTexts texts;
        QList<Line> lines; // the name first, then the description, then the properties
    };
    QList<Entry> entries_;
};

} // namespace companion
