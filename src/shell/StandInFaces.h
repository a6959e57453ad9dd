#pragma once
#include <QApplication>
#include <QFont>
#include <QStringList>

// The faces that stand in for the faces the designs name, which a Linux
// desktop lacks: one for Latin letters, one for Arabic, both drawn slightly
// hinted (see docs/faces.md for how they and the hinting were chosen). A
// header of Qt alone, so that the start-up benchmark's bare baseline can show
// its Arabic line in the program's face without linking anything of the
// program, and an exported window's project draws in the program's faces.
namespace shell {
inline constexpr char kLatinStandIn[] = "Roboto";
inline constexpr char kArabicStandIn[] = "KacstOne";

// The faces the designs name.
inline constexpr const char* kDesignFaces[] = {"MS Sans Serif", "Old Antic Bold", "PT Bold Stars", "ParkAvenue BT",
                                               "Cameron"};

// The faces the designs name are drawn in the stand-in faces, the Latin one
// first. They are hinted slightly (vertically only), which places the
// letters at fractions of a pixel: full hinting pulls every letter to a whole
// pixel, and at the designs' sizes it left a gap in four words of ten a pixel
// wider or narrower than the face's own ("c o d e").
inline void substituteDesignFaces()
{
    const QStringList standIns = {QLatin1String(kLatinStandIn), QLatin1String(kArabicStandIn)};
    for (const char* face : kDesignFaces)
        QFont::insertSubstitutions(QLatin1String(face), standIns);
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
}
} // namespace shell
