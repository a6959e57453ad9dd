#pragma once
#include <QByteArray>
#include <QString>

#include <map>

namespace exporter {

// Writes files, by their paths under the folder ("platform/core/Window.h"),
// into a folder that does not exist yet or is empty, never anywhere else and
// never over anything: they are written whole into a hidden folder of their
// own first (beside a new folder, inside an empty one, so that an empty
// folder that is a mount point is written to as well), which then takes the
// folder's name, or whose entries then move into the empty folder. A folder
// that holds anything, a name that is not a folder, a link in a sticky
// folder such as /tmp that is not ours, or any error of the system is
// refused with platform::Error, and nothing is left behind. The folder is
// given as the system's bytes.
void writeFolder(const QByteArray& folder, const std::map<QString, QByteArray>& files);

} // namespace exporter
