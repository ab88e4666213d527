#pragma once

// What the program tells the component layer and the desktop of itself as it starts.

// The text domain of the program's catalogues.
inline constexpr char TextDomain[] = "quindle";
// The desktop entry the program is installed with, so that the desktop can tell the two
// belong together.
inline constexpr char DesktopFileName[] = "io.github.quindle.Quindle";
// The game's face, shipped by Debian's fonts-wine; fontconfig does not list it by itself.
inline constexpr char FaceFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
// The face that file holds, as the windows' fonts name it.
inline constexpr char FaceName[] = "MS Sans Serif";
// What a player installs to have it.
inline constexpr char FacePackage[] = "fonts-wine";
// The languages whose letters the face draws wrongly, where the windows take a stand-in: Greek,
// whose accents it puts on letters that have none and leaves off letters that have them, and
// Romanian, whose ș it draws blank and whose ț it lacks.
inline constexpr const char* FaceMisdraws[] = {"el", "ro"};
// The faces that stand in for the game's where it is missing, the first in which every text of
// every window fits its place: faces Debian ships, the narrowest first, as the windows' texts
// were laid out in a narrow face.
inline constexpr const char* StandInFaces[] = {"DejaVu Sans Condensed",
                                               "Liberation Sans Narrow",
                                               "Nimbus Sans Narrow",
                                               "DejaVu Sans",
                                               "Liberation Sans",
                                               "Nimbus Sans",
                                               "FreeSans"};
