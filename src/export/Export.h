#pragma once
#include <QByteArray>
#include <QString>

// Takes a window of the program home: writes a project of its own that builds
// and runs it (see export/Project.h), for the code viewer's "save as a
// project" and the command line's --export.
namespace exporter {

// Writes the project of the window `which` names (a tool number, its exercise
// window; or a window, "Form3") into `folder`, a new or empty folder given as
// the system's bytes, and returns the window. Throws platform::Error, in the
// program's language, having written nothing, when it cannot.
QString exportProject(const QString& which, const QByteArray& folder);

} // namespace exporter
