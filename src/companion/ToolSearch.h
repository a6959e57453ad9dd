#pragma once
#include <QList>
#include <QString>
#include <QStringList>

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
