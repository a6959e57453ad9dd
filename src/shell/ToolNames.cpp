#include "shell/ToolNames.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

namespace shell {

namespace {

// The main window's design, as the build keeps it for the code viewer.
const char kMainWindowDesign[] = ":/code/browser/Unit1.ui";

// The plain text of every pane of the design, by the pane's name.
QHash<QString, QString> paneTexts()
{
    QFile file(QString::fromLatin1(kMainWindowDesign));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the main window's design is not built into the program");
    QHash<QString, QString> texts;
    QXmlStreamReader xml(&file);
    QStringList widgets; // the widget being read, with those around it
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("widget")) {
                widgets.append(xml.attributes().value(QLatin1String("name")).toString());
            } else if (xml.name() == QLatin1String("property") && !widgets.isEmpty() &&
                       xml.attributes().value(QLatin1String("name")) == QLatin1String("plainText")) {
                if (xml.readNextStartElement() && xml.name() == QLatin1String("string"))
                    texts.insert(widgets.constLast(), xml.readElementText());
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("widget") && !widgets.isEmpty())
                widgets.removeLast();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        throw std::runtime_error("the main window's design cannot be read");
    return texts;
}

// A text as names are compared: folded as the search folds, blanks made one.
QString comparable(const QString& text)
{
    return companion::foldForSearch(text).simplified();
}

// A given number: digits of any script, with an optional sign; nullopt for
// anything else. A number too long to be a tool's is held as "too large".
std::optional<qint64> numberIn(const QString& text)
{
    constexpr qint64 kTooLarge = 1'000'000;
    QStringView digits(text);
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == QLatin1Char('-') || digits.front() == QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c.digitValue() < 0)
            return std::nullopt;
        value = std::min(value * 10 + c.digitValue(), kTooLarge);
    }
    return negative ? -value : value;
}

// The edits from one text to the other (insert, delete, replace a character).
int editDistance(QStringView a, QStringView b)
{
    QList<int> row(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The names of a tool as the learner may give them: its English name and its
// Arabic name, the first line of its description, without the colon some
// of those lines end in.
QStringList namesOf(const companion::ToolTexts& tool)
{
    QString arabic = comparable(companion::firstLine(tool.description));
    while (!arabic.isEmpty() && arabic.back().isPunct())
        arabic.chop(1);
    return {comparable(tool.name), arabic.trimmed()};
}

// The tools whose names are nearest to the given text: by whole name, or by
// one word of a name where one word is given.
QList<int> nearestTools(const QString& given, const QList<companion::ToolTexts>& tools)
{
    constexpr int kShown = 3;
    // No name is as long as this: a longer text is compared by its start,
    // so that an endless argument costs no more than a name.
    constexpr int kLongest = 64;
    const QString text = given.left(kLongest);
    const bool oneWord = !text.contains(QLatin1Char(' '));
    QList<QPair<int, int>> byDistance; // distance, tool
    for (const companion::ToolTexts& tool : tools) {
        int best = INT_MAX;
        for (const QString& name : namesOf(tool)) {
            best = std::min(best, editDistance(text, name));
            if (oneWord)
                for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    best = std::min(best, editDistance(text, word));
        }
        byDistance.append({best, tool.tool});
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<int> nearest;
    for (int i = 0; i < kShown && i < byDistance.size(); ++i)
        nearest.append(byDistance[i].second);
    return nearest;
}

ToolChoice oneOf(const QList<int>& tools)
{
    if (tools.size() == 1)
        return {ToolChoice::Found, tools.constFirst(), {}};
    return {ToolChoice::Ambiguous, -1, tools};
}

} // namespace

QList<companion::ToolTexts> designedToolTexts()
{
    // A pane holds one line per line of its text, as a memo shows it.
    const QHash<QString, QString> texts = paneTexts();
    return companion::catalogueTexts(
        [&texts](const char* pane) { return texts.value(QLatin1String(pane)).split(QLatin1Char('\n')); });
}

ToolChoice chooseTool(const QString& given, const QList<companion::ToolTexts>& tools)
{
    const QString text = comparable(given);
    if (const std::optional<qint64> number = numberIn(text)) {
        if (*number < 0 || *number >= tools.size())
            return {ToolChoice::OutOfRange, -1, {}};
        return {ToolChoice::Found, int(*number), {}};
    }
    if (text.isEmpty())
        return {ToolChoice::Unknown, -1, {}};

    QList<int> whole;
    for (const companion::ToolTexts& tool : tools)
        if (namesOf(tool).contains(text))
            whole.append(tool.tool);
    if (!whole.isEmpty())
        return oneOf(whole);

    const QStringList words = text.split(QLatin1Char(' '));
    QList<int> byName, byTexts;
    for (const companion::ToolMatch& match : companion::ToolSearch(tools).find(given)) {
        const QStringList names = namesOf(tools.at(match.tool));
        if (std::any_of(names.begin(), names.end(), [&](const QString& name) {
                return std::all_of(words.begin(), words.end(), [&](const QString& w) { return name.contains(w); });
            }))
            byName.append(match.tool);
        byTexts.append(match.tool);
    }
    if (!byName.isEmpty())
        return oneOf(byName);
    if (!byTexts.isEmpty())
        return oneOf(byTexts);
    return {ToolChoice::Unknown, -1, nearestTools(text, tools)};
}

} // namespace shell
