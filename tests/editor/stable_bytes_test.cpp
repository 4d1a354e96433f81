// A level edited through the document and saved is saved again with the same
// bytes after it is opened: every row keeps its objects in list order, as a
// load files them, whatever the edits (place, delete, move, reorder, paste,
// and their undos).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/document.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"
#include "support/temp_folder.h"

namespace {

std::vector<uint8_t> BytesOf(const Level& level) { return EncodeMap(level); }

// Saves the level, opens the file into a fresh level, and gives what saving
// that one writes.
std::vector<uint8_t> SavedOpenedAndSaved(const Level& level, const TempFolder& folder) {
  const std::string path = folder / "level.map";
  const MapReport saved = SaveMap(path, level);
  EXPECT_TRUE(saved.ok()) << saved.message;
  Level opened;
  opened.AllocateRows();
  const MapReport loaded = LoadMap(path, opened);
  EXPECT_TRUE(loaded.ok()) << loaded.message;
  return BytesOf(opened);
}

ObjectMove MoveOf(const TXObject& s, int32_t number, float toY) {
  return {number, {s.X, s.Y, s.Z}, {s.X, toY, s.Z}};
}

struct EditCase {
  const char* name;
  std::function<void(LevelDocument&)> edit;
};

class StableBytesTest : public testing::TestWithParam<EditCase> {
 protected:
  void SetUp() override {
    document.Content().AllocateRows();
    // Eight sprites in row 5 and one elsewhere, then one more in row 5: the
    // last of the list is the last of a shared row.
    for (int i = 0; i < 8; ++i) document.Content().SpriteSystem.Add(SpriteAt(0.1f * i, 5.5f));
    document.Content().SpriteSystem.Add(SpriteAt(0, 9.5f));
    document.Content().SpriteSystem.Add(SpriteAt(0.05f, 5.2f));
    for (const float y : {3.5f, 3.25f, 8.5f, 3.75f})
      document.Content().GeneratorSystem.Add(GeneratorAt(0, y));
    for (const float y : {2.5f, 2.5f, 2.1f}) AddGun(document.Content().GunSystem, GunAt(0, y, 1));
    document.StartAfresh("");
  }
  TXObject Sprite(int32_t number) { return document.Content().SpriteSystem.Items[number - 1]; }
  LevelDocument document;
  TempFolder folder;
};

TEST_P(StableBytesTest, OpenedAndSavedAfterTheEditsKeepsTheBytes) {
  const std::vector<uint8_t> before = BytesOf(document.Content());
  GetParam().edit(document);
  const std::vector<uint8_t> edited = BytesOf(document.Content());
  EXPECT_EQ(SavedOpenedAndSaved(document.Content(), folder), edited);
  // Undone and redone, the level is the same again, and still stable.
  while (document.History().canUndo()) document.Undo();
  EXPECT_EQ(BytesOf(document.Content()), before);
  EXPECT_EQ(SavedOpenedAndSaved(document.Content(), folder), before);
  while (document.History().canRedo()) document.Redo();
  EXPECT_EQ(BytesOf(document.Content()), edited);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, StableBytesTest,
    testing::Values(
        EditCase{"PlaceInASharedRow", [](LevelDocument& d) { d.Place(SpriteAt(0.3f, 5.9f)); }},
        EditCase{"DeleteEarlyInASharedRow", [](LevelDocument& d) { d.Delete<TXObject>(2); }},
        EditCase{"DeleteSeveral",
                 [](LevelDocument& d) {
                   d.Delete<TXObject>(std::vector<int32_t>{1, 4, 6});
                   d.Delete<TGenerator>(1);
                   d.Delete<TGun>(1);
                 }},
        EditCase{"MoveIntoASharedRow",
                 [](LevelDocument& d) {
                   const TXObject s = d.Content().SpriteSystem.Items[8];
                   d.Move<TXObject>({MoveOf(s, 9, 5.7f)});
                 }},
        EditCase{"MoveOutAndBack",
                 [](LevelDocument& d) {
                   d.Move<TXObject>({MoveOf(d.Content().SpriteSystem.Items[2], 3, 7.5f)});
                   d.Move<TXObject>({MoveOf(d.Content().SpriteSystem.Items[2], 3, 5.1f)});
                 }},
        EditCase{"ReorderToFrontAndBack",
                 [](LevelDocument& d) {
                   d.ReorderSprites({2, 5}, OrderChange::ToFront);
                   d.ReorderSprites({10}, OrderChange::ToBack);
                 }},
        EditCase{"ReorderForward",
                 [](LevelDocument& d) { d.ReorderSprites({1}, OrderChange::Forward); }},
        EditCase{
            "PasteThenDelete",
            [](LevelDocument& d) {
              MapContents copy;
              copy.sprites = {d.Content().SpriteSystem.Items[0], d.Content().SpriteSystem.Items[9]};
              copy.guns = {d.Content().GunSystem.Items[0]};
              d.Add(copy, "Paste");
              d.Delete<TXObject>(3);
              d.Delete<TGun>(2);
            }},
        EditCase{"GunVersionReadd",
                 [](LevelDocument& d) {
                   TGun edited = d.Content().GunSystem.Items[0];
                   edited.Version = 4;
                   d.Readd(1, edited, nullptr, QStringLiteral("Change gun version"));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
