// Sprite names in map files. The game reads a sprite's FileName as text in the
// Windows code page, CP1251; the catalogue holds the image files' names as
// this system names them, in UTF-8.
//
// In memory a sprite's FileName holds exactly the bytes its map file stores,
// so loading and saving an unchanged level gives back the same bytes whatever
// they are (CP1251 text, UTF-8 from earlier builds, any other bytes). A
// catalogue name is converted once, when it becomes a sprite's name (placing
// an image), with MapNameOf.
#pragma once

#include <string>

// Whether every character of a catalogue name has a CP1251 code, so a map can
// store it. A name that cannot be stored is not to be placed.
bool CanStoreInMap(const std::string& catalogueName);
// The bytes a map stores for a catalogue name: its CP1251 form. A name that
// cannot be stored comes back unchanged, as earlier builds wrote it.
std::string MapNameOf(const std::string& catalogueName);
