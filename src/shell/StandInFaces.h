#pragma once
#include <QApplication>
#include <QFont>
#include <QStringList>

// The faces that stand in for the faces the designs name, which a Linux
// desktop lacks: one for Latin letters, one for Arabic, both drawn fully
// hinted (see docs/faces.md for how they were chosen). A header of Qt alone,
// so that the start-up benchmark's bare baseline can show its Arabic line in
// the program's face without linking anything of the program, and an
// exported window's project draws in the program's faces.
namespace shell {
inline constexpr char kLatinStandIn[] = "Roboto";
inline constexpr char kArabicStandIn[] = "KacstOne";

// The faces the designs name.
inline constexpr const char* kDesignFaces[] = {"MS Sans Serif", "Old Antic Bold", "PT Bold Stars", "ParkAvenue BT",
                                               "Cameron"};

// The faces the designs name are drawn in the stand-in faces, the Latin one
// first. The designs' faces draw every glyph in whole pixels; full hinting
// does so too, which keeps a pane's separator line of hyphens on one line as
// the design has it.
inline void substituteDesignFaces()
{
    const QStringList standIns = {QLatin1String(kLatinStandIn), QLatin1String(kArabicStandIn)};
    for (const char* face : kDesignFaces)
        QFont::insertSubstitutions(QLatin1String(face), standIns);
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
}
} // namespace shell
