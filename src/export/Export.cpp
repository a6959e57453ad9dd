/*
 * Resolves the request to a window and builds its project wholly in memory before the folder is
 * touched.
 */
#include "export/Export.h"

#include "export/Folder.h"
#include "export/Project.h"

namespace exporter {

QString exportProject(const QString& which, const QByteArray& folder)
{
    const Project project = makeProject(chooseWindow(which));
    writeFolder(folder, project.files);
    return project.window;
}

} // namespace exporter
