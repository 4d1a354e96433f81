// The view animates sprites (drift and spin) while the designer works; a save
// made afterwards must hold the level as it was authored.
#include <gtest/gtest.h>

#include "level/level.h"
#include "mapfile/map_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

// Sprites in the three rows a frame visits and beyond, drifting and spinning.
Level MovingLevel() {
  Level level;
  level.AllocateRows();
  for (int i = 0; i < 12; ++i) {
    TXObject s;
    s.X = -0.5f + 0.1f * float(i);
    s.Y = 0.3f + 0.5f * float(i);
    s.TargetX = 3, s.TargetY = float(i), s.Speed = 0.2f;
    s.Angle = float(30 * i), s.Spin = float(45 + i);
    s.Width = s.Height = 0.4f, s.Aspect = 1;
    s.FileName = "p" + std::to_string(i) + ".png";
    AddSprite(level.SpriteSystem, s);
  }
  return level;
}

TEST(AnimatedSave, ThousandsOfFramesLaterTheSaveMatchesTheLoadedFile) {
  TempFolder folder;
  const std::string loadedPath = folder / "loaded.map";
  const Level authored = MovingLevel();
  ASSERT_TRUE(SaveMap(loadedPath, authored).ok());

  Level level;
  level.AllocateRows();
  ASSERT_TRUE(LoadMap(loadedPath, level).ok());
  // The camera passes along the level, so every sprite drifts or spins for a while.
  constexpr int kFrames = 6000;
  for (int frame = 0; frame < kFrames; ++frame) level.Step(frame / 1000, 1.0f / 60);
  // The frames did move what the view shows.
  EXPECT_NE(ShownPose(level.SpriteSystem.Items[0]).X, level.SpriteSystem.Items[0].X);
  EXPECT_NE(ShownPose(level.SpriteSystem.Items[5]).Angle, level.SpriteSystem.Items[5].Angle);

  const std::string savedPath = folder / "saved.map";
  ASSERT_TRUE(SaveMap(savedPath, level).ok());
  EXPECT_EQ(ReadFile(savedPath), ReadFile(loadedPath));
}

}  // namespace
