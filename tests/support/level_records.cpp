/*
 * Builds records from their defaults and overwrites only the named fields; the sized sprite starts
 * from the plain one.
 */
#include "support/level_records.h"

TXObject SpriteAt(float x, float y, std::string_view fileName) {
  TXObject sprite;
  sprite.X = x;
  sprite.Y = y;
  sprite.FileName = fileName;
  return sprite;
}

TXObject SizedSpriteAt(float x, float y, float width, float height, std::string_view fileName) {
  TXObject sprite = SpriteAt(x, y, fileName);
  sprite.Width = width;
  sprite.Height = height;
  // Height over width: 2 wide and 1 high gives 0.5, so width must not be zero.
  sprite.Aspect = height / width;
  return sprite;
}

TGenerator GeneratorAt(float x, float y) { return TGenerator{.X = x, .Y = y}; }

TGun GunAt(float x, float y, int32_t version) { return TGun{.X = x, .Y = y, .Version = version}; }
