#include "shell/FontList.h"

#include "shell/StandInFaces.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <thread>
#include <utility>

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
      <pattern><patelt name="family"><string>%s</string></patelt><patelt name="scalable"><bool>true</bool></patelt></pattern>
      <pattern><patelt name="family"><string>%s</string></patelt><patelt name="scalable"><bool>true</bool></patelt></pattern>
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

// The stand-ins' configuration: the system's, which takes some 10 ms to
// parse, with the stand-in faces alone; none where one of them is missing.
FcConfig* standInsConfig()
{
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return nullptr;
    char select[sizeof kStandInsOnly + sizeof kLatinStandIn + sizeof kArabicStandIn];
    std::snprintf(select, sizeof select, kStandInsOnly, kLatinStandIn, kArabicStandIn);
    bool ready = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(select), FcTrue)
                 && FcConfigBuildFonts(config);
    for (const char* family : kStandIns)
        ready = ready && !fileOf(config, family).isEmpty();
    if (!ready) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

std::thread g_building;
FcConfig* g_built = nullptr;
} // namespace

void startListingStandInFaces()
{
    if (!g_building.joinable())
        g_building = std::thread([] { g_built = standInsConfig(); });
}

void listStandInFacesOnly()
{
    if (g_building.joinable())
        g_building.join();
    else if (!g_standInsOnly)
        g_built = standInsConfig();
    if (!g_built)
        return;
    g_standInsOnly = FcConfigSetCurrent(g_built);
    FcConfigDestroy(std::exchange(g_built, nullptr));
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
    // Read now, on the loop's first turn, rather than by the next text laid
    // out after the learner's first action.
    QFontDatabase::families();
}

bool listsStandInFacesOnly()
{
    return g_standInsOnly;
}

} // namespace shell
