#pragma once
#include "companion/ToolSearch.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace shell {

// The tools' texts as the main window's design holds them: the catalogue's
// page and name, and the lines of the tool's two panes, read from the design
// built into the program (the code viewer's copy), so that they are there
// before any window exists and without a display.
QList<companion::ToolTexts> designedToolTexts();

// The tool a name or number given on the command line stands for.
struct ToolChoice {
    enum Kind {
        Found,      // tool
        OutOfRange, // a number, but no tool has it
        Ambiguous,  // tools: those it could be
        Unknown,    // tools: the nearest names, nearest first
    };
    Kind kind = Unknown;
    int tool = -1;
    QList<int> tools;
};

// A number (in Latin or Arabic digits) is the tool's number. A name is
// compared as the search window compares (Arabic folded, Latin case-free):
// a tool whose whole English name or whole Arabic name (the first line of
// its description) it is, else the one tool whose names hold its words, else
// the one tool whose texts hold them. More than one is ambiguous.
ToolChoice chooseTool(const QString& given, const QList<companion::ToolTexts>& tools);

} // namespace shell
