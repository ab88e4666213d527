#pragma once

// What the program tells the desktop of itself as it starts.

// The desktop entry the program is installed with, so that the desktop can tell the two
// belong together.
inline constexpr char DesktopFileName[] = "io.github.quindle.Quindle";
// The game's face, shipped by Debian's fonts-wine; fontconfig does not list it by itself.
inline constexpr char FaceFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
// The face that file holds, as the windows' fonts name it.
inline constexpr char FaceName[] = "MS Sans Serif";
// What a player installs to have it.
inline constexpr char FacePackage[] = "fonts-wine";
