#pragma once

// The faces that stand in for the faces the designs name, which a Linux
// desktop lacks: one for Latin letters, one for Arabic, both drawn slightly
// hinted (see docs/faces.md for how they and the hinting were chosen). A plain header, so
// that the start-up benchmark's bare baseline can show its Arabic line in
// the program's face without linking anything of the program.
namespace shell {
inline constexpr char kLatinStandIn[] = "Roboto";
inline constexpr char kArabicStandIn[] = "KacstOne";
} // namespace shell
