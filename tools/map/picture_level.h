// What one level picture shows: the objects of a map file filed under the rows
// the picture covers, with one row more on either side (the view, too, draws a
// row beyond what it shows, so objects reaching over a row edge are kept).
// Pure: the catalogue's entries are only looked up, nothing is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/level.h"
#include "mapfile/map_file.h"

struct PictureLevel {
  Level objects;     // the sprite catalogue is loaded before the map is read
  int32_t font = 0;  // in the renderer that draws the picture
  // Sprites whose FileName is no entry of the catalogue, in file order.
  std::vector<TXObject> missingImages;
  std::vector<std::string> missingNames;  // each once, first seen first
  int32_t firstRow = 0, lastRow = -1;     // rows the objects were taken from
  // The farthest any kept object's drawing reaches from its Y, in world units
  // (finite sizes only).
  float reach = 0;
};

// Rows whose objects a picture of [fromY, toY] keeps.
void SetPictureRows(PictureLevel& level, double fromY, double toY);

// Parses a map's bytes into the level (its rows set, its systems empty but for
// the catalogue). A damaged file leaves the records before the damage.
MapReport ReadPictureLevel(std::span<const uint8_t> bytes, const std::string& fileName,
                           PictureLevel& level);

// The largest finite Y of any object of the map, none for a map without one.
MapReport FarthestObjectY(std::span<const uint8_t> bytes, const std::string& fileName,
                          std::optional<float>& farthest);
