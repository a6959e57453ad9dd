/*
 * Folds text into a form that ignores Arabic marks, spelling variants and letter case, and
 * searches the tools' texts in that form. The constructor folds every line once, so a query only
 * folds its own words and looks for them as substrings of the stored lines. Both sides must go
 * through foldForSearch, or equal words would stop matching.
 */
#include "companion/ToolSearch.h"

#include "browser/Catalogue.h"

#include <QRegularExpression>

#include <algorithm>

namespace companion {

namespace {

bool isArabicMark(QChar c)
{
    const char16_t u = c.unicode();
    const bool arabic = (u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x08A0 && u <= 0x08FF);
    // The harakat, tanwin, shadda, sukun, the small alef and the Quranic marks;
    // the hamza and madda marks of a decomposed letter go with them, which
    // leaves the bare letter the variants fold to.
    return arabic && c.category() == QChar::Mark_NonSpacing;
}

constexpr char16_t kTatweel = 0x0640;
constexpr char16_t kAlef = 0x0627;
constexpr char16_t kYeh = 0x064A;
constexpr char16_t kHeh = 0x0647;
constexpr char16_t kWaw = 0x0648;

// Maps one code unit to one, so a fold never lengthens the text; letters outside the cases come
// back unchanged.
char16_t foldLetter(char16_t u)
{
    switch (u) {
    case 0x0622: // آ
    case 0x0623: // أ
    case 0x0625: // إ
    case 0x0671: // ٱ
        return kAlef;
    case 0x0649: // ى
    case 0x0626: // ئ
        return kYeh;
    case 0x0629: // ة
        return kHeh;
    case 0x0624: // ؤ
        return kWaw;
    default:
        return u;
    }
}

} // namespace

QString foldForSearch(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Tatweel needs its own test because Unicode classes it as a letter, not a non-spacing
        // mark. For example, "أداة" becomes "اداه".
        if (c.unicode() == kTatweel || isArabicMark(c))
            continue;
        out += QChar(foldLetter(c.unicode())).toCaseFolded();
    }
    return out;
}

QList<ToolTexts> catalogueTexts(const std::function<QStringList(const char* pane)>& paneLines)
{
    QList<ToolTexts> tools;
    // paneLines is called only for a pane that has a name; a null one gives an empty list.
    for (const browser::ToolRow& row : browser::kCatalogue)
        tools.append({row.tool, QString::fromUtf8(row.page), QString::fromUtf8(row.name),
                      row.descriptionPane ? paneLines(row.descriptionPane) : QStringList(),
                      row.propertyPane ? paneLines(row.propertyPane) : QStringList()});
    return tools;
}

QString firstLine(const QStringList& lines)
{
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return QString();
}

ToolSearch::ToolSearch(QList<ToolTexts> tools)
{
    for (ToolTexts& t : tools) {
        Entry e;
        // The name must go in first, since find takes the first line as the name. The lines are
        // built before t is moved from below.
        for (const QString& line : QStringList{t.name} + t.description + t.properties)
            e.lines.append({line, foldForSearch(line)});
        e.texts = std::move(t);
        entries_.append(std::move(e));
    }
}

const ToolTexts& ToolSearch::tool(int number) const
{
    // The number is a position in the list given to the constructor, from 0, not the tool field;
    // it must be in range.
    return entries_.at(number).texts;
}

QList<ToolMatch> ToolSearch::find(const QString& query) const
{
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    const QStringList words = foldForSearch(query).split(kBlanks, Qt::SkipEmptyParts);
    QList<ToolMatch> byName, byPanes;
    for (const Entry& e : entries_) {
        const auto holds = [&](const QString& word) {
            return std::any_of(e.lines.begin(), e.lines.end(), [&](const Line& l) { return l.folded.contains(word); });
        };
        // The words may lie on different lines of one tool, in any order.
        if (!std::all_of(words.begin(), words.end(), holds))
            continue;
        // A query of blanks or marks alone leaves no words and passes the test above;
        // words.first() below needs at least one.
        if (words.isEmpty()) {
            byName.append({e.texts.tool, e.texts.name});
            continue;
        }
        // The line to show: the first that holds every word, else the first
        // that holds the first word.
        const auto lineHolding = [&](auto accepts) {
            return std::find_if(e.lines.begin(), e.lines.end(), accepts);
        };
        auto shown = lineHolding([&](const Line& l) {
            return std::all_of(words.begin(), words.end(), [&](const QString& w) { return l.folded.contains(w); });
        });
        // This always finds a line, as the test above proved that some line holds the first word,
        // so shown can be dereferenced.
        if (shown == e.lines.end())
            shown = lineHolding([&](const Line& l) { return l.folded.contains(words.first()); });
        const bool inName = std::all_of(words.begin(), words.end(),
                                        [&](const QString& w) { return e.lines.first().folded.contains(w); });
        (inName ? byName : byPanes).append({e.texts.tool, shown->text});
    }
    return byName + byPanes;
}

} // namespace companion
