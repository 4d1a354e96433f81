/*
 * Carries out whole-level operations by walking the level's systems or record kinds, except for
 * motion, which goes straight to the sprites.
 */
#include "level/level.h"

#include <algorithm>

#include "level/record_kinds.h"

void Level::AllocateRows() {
  ForEachSystem(*this, [](auto& system) { system.AllocateRows(); });
}

void Level::Clear() {
  ForEachSystem(*this, [](auto& system) { system.Reset(); });
}

bool Level::Step(int32_t b, float frameDelta) { return UpdateSprites(SpriteSystem, b, frameDelta); }

bool Level::Step(RowRange rows, float frameDelta) {
  return UpdateSprites(SpriteSystem, rows, frameDelta);
}

int64_t ObjectTotal(const Level& level) {
  int64_t total = 0;
  ForEachSystem(level, [&total](const auto& system) { total += system.Count; });
  return total;
}

bool operator==(const Level& a, const Level& b) {
  bool same = true;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const auto& x = a.*RecordKind<Record>::kSystem;
    const auto& y = b.*RecordKind<Record>::kSystem;
    // Counts are compared first, so std::equal reads no further than the objects both lists hold;
    // items past Count play no part. Once one kind differs, the rest are skipped.
    same = same && x.Count == y.Count &&
           std::equal(x.Items.begin(), x.Items.begin() + x.Count, y.Items.begin());
  });
  return same;
}
