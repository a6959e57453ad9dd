#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// The project of one designed window: a folder that builds and runs the
// window on its own, made of the program's own sources as the program was
// built from them (embedded when it is built): the window's unit, the pieces
// of the platform layer and the helpers it includes, and nothing else.
namespace exporter {

struct Project {
    QString window; // "Form3"
    QString target; // "form3": the program the project builds
    // Every file by its path in the project's folder, "exercises/Unit3.cpp".
    std::map<QString, QByteArray> files;
};

// The windows a project can be made of, in number order ("Form1" ...).
QStringList windows();

// The window an argument names: a tool number, "0" to "32", names the
// exercise window of that tool; "Form3" names that window. Throws
// platform::Error, with the reason in the program's language, for a number
// out of range, a tool without an exercise window or no such window.
QString chooseWindow(const QString& which);

// The project of one of windows(). Throws platform::Error where a source
// reaches something the project cannot carry.
Project makeProject(const QString& window);

// A source of the program with the lines that move to another window (a
// show, a hide of its own window, a move, a table entry naming one, the
// include of another window's unit) left out, each group of them kept as a
// comment that says why, where it was. A braceless if or else before a
// left-out statement goes with it. `window` is the window the source is of.
QByteArray cutLinks(const QByteArray& source, const QString& window);

} // namespace exporter
