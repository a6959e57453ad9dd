#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The operating system's version, in the shape of the version record the
// version report shows: platform id, major and minor version, build number and
// the service-pack text. Linux has no platform id (0); the kernel gives the
// numbers and the distribution's name stands in for the service pack.
struct SystemVersion {
    unsigned platformId = 0;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    QString servicePack;
};

// The record from a kernel release ("6.1.0-18-amd64": major 6, minor 1, build 0)
// and the text of an os-release file (its PRETTY_NAME). Parts that are missing or
// unreadable stay 0 or empty.
SystemVersion parseSystemVersion(const QString& kernelRelease, const QByteArray& osRelease);

// The text of the first of these os-release files that can be read, none when
// none can. The system's own is /etc/os-release; where it is missing, the one
// its packages ship, /usr/lib/os-release, stands in.
QByteArray readOsRelease(const QStringList& paths);

// Reads the running system now: the kernel's release and its os-release file.
SystemVersion readSystemVersion();

// The running system's record, read on the first call and kept for the whole run.
const SystemVersion& systemVersion();

} // namespace platform
