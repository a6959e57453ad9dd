#include "shell/FontList.h"

#include "shell/StandInFaces.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <fontconfig/fontconfig.h>

namespace shell {

namespace {
bool g_standInsOnly = false;

const char* const kStandIns[] = {kLatinStandIn, kArabicStandIn};

// The system's configuration keeps, of its faces, the stand-in families'
// outline faces (the system's own rules turn bitmap faces away).
const char kStandInsOnly[] = R"(<?xml version="1.0"?>
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="family"><string>%1</string></patelt><patelt name="scalable"><bool>true</bool></patelt></pattern>
      <pattern><patelt name="family"><string>%2</string></patelt><patelt name="scalable"><bool>true</bool></patelt></pattern>
    </acceptfont>
    <rejectfont><pattern/></rejectfont>
  </selectfont>
</fontconfig>
)";

// The file of one of the configuration's faces of the family, or an empty name.
QByteArray fileOf(FcConfig* config, const char* family)
{
    QByteArray file;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* faces = FcFontList(config, pattern, objects);
    FcChar8* name = nullptr;
    if (faces && faces->nfont > 0 && FcPatternGetString(faces->fonts[0], FC_FILE, 0, &name) == FcResultMatch)
        file = reinterpret_cast<const char*>(name);
    if (faces)
        FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}
} // namespace

void listStandInFacesOnly()
{
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    const QByteArray select = QString::fromLatin1(kStandInsOnly)
                                  .arg(QLatin1String(kLatinStandIn), QLatin1String(kArabicStandIn))
                                  .toUtf8();
    bool ready = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(select.constData()), FcTrue)
                 && FcConfigBuildFonts(config);
    for (const char* family : kStandIns)
        ready = ready && !fileOf(config, family).isEmpty();
    if (ready)
        g_standInsOnly = FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

void listEveryFace()
{
    if (!g_standInsOnly)
        return;
    g_standInsOnly = false;
    FcConfig* every = FcInitLoadConfigAndFonts();
    if (!every)
        return;
    FcConfigSetCurrent(every);
    FcConfigDestroy(every);
    // Qt reads fontconfig's list anew only when an application font is taken
    // away: one of the stand-in faces, listed anyway, is added as one and
    // taken away again.
    const QByteArray file = fileOf(nullptr, kArabicStandIn);
    const int added = QFontDatabase::addApplicationFont(QFile::decodeName(file));
    if (added >= 0)
        QFontDatabase::removeApplicationFont(added);
    // Read now, while the main window's fade leaves the program idle, rather
    // than by the next text laid out.
    QFontDatabase::families();
}

bool listsStandInFacesOnly()
{
    return g_standInsOnly;
}

} // namespace shell
