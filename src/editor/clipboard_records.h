// Objects as the clipboard carries them: the map tool's JSON of a level
// ({"sprites": [...], "generators": [...], "guns": [...]}), so a copy can be
// pasted into another editor, or into a text editor and back. No widgets here:
// the window puts the text on the clipboard and takes it off.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "editor/grid_snap.h"
#include "level/level.h"
#include "mapfile/map_file.h"

// Our own type beside text/plain: a paste prefers it, and it marks the text as
// objects rather than whatever else a designer copied.
inline constexpr const char* kRecordsMimeType = "application/x-tarvelon-objects+json";

// Objects `numbers` of `kind` in that order, as records of a level's contents.
MapContents CopyOfObjects(const Level& level, ObjectKind kind, const std::vector<int32_t>& numbers);

// The JSON text of the records (ASCII, as the map tool dumps a level).
std::string RecordsText(const MapContents& records);

// Why a pasted text was refused, for the status bar.
struct PasteRefusal {
  std::string message;
};

// The records of a pasted text: refused, with the reason, when it is not the
// JSON of a level, holds no object, or gives an object no finite place, size
// or angle. (The map tool's pack takes them all: the JSON gives any map's
// values back exactly, those too.)
std::variant<MapContents, PasteRefusal> ReadRecordsText(const std::string& text);

// The middle of the records' bounding box of X and Y (0, 0 for none).
TPoint2f GroupCentre(const MapContents& records);

// Moves every record by (dx, dy), keeping their places relative to each other;
// with the grid on, the first record lands on a grid point (as a multiple drag
// does) and the others move with it.
void MoveGroup(MapContents& records, float dx, float dy, const GridSnap& grid);

// Gives each sprite the catalogue entry of its FileName (a sprite whose image the
// catalogue lacks keeps its name, and draws as a missing image).
void FindCatalogueEntries(std::vector<TXObject>& sprites, const T_XObject_System& catalogue);
