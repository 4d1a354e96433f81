#include "level/level.h"

#include <algorithm>

void Level::AllocateRows() {
  SpriteSystem.AllocateRows();
  GeneratorSystem.AllocateRows();
  GunSystem.AllocateRows();
}

void Level::Clear() {
  SpriteSystem.Reset();
  GeneratorSystem.Reset();
  GunSystem.Reset();
}

bool Level::Step(int32_t b, float frameDelta) { return UpdateSprites(SpriteSystem, b, frameDelta); }

bool Level::Step(RowRange rows, float frameDelta) {
  return UpdateSprites(SpriteSystem, rows, frameDelta);
}

namespace {
template <class System>
bool SameObjects(const System& a, const System& b) {
  return a.Count == b.Count &&
         std::equal(a.Items.begin(), a.Items.begin() + a.Count, b.Items.begin());
}
}  // namespace

bool operator==(const Level& a, const Level& b) {
  return SameObjects(a.SpriteSystem, b.SpriteSystem) &&
         SameObjects(a.GeneratorSystem, b.GeneratorSystem) && SameObjects(a.GunSystem, b.GunSystem);
}
