// check --rules: one row per rule the editor enforces, each on a level that
// keeps every other rule, through the real tool.
#include "mapfile/level_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "mapfile/map_file.h"
#include "mapfile/row_slots.h"
#include "support/file_bytes.h"
#include "support/level_records.h"
#include "support/temp_folder.h"
#include "tool_run.h"

namespace {

// Keeps every rule: names in the catalogue, kinds and variants in the lists.
MapContents LawfulLevel() {
  // Row is the whole part of Y, so both sprites (Y 1.5 and 1.75) fall in row 1 and take slots 0
  // and 1 in list order; the row and slot cases rely on that shared row. The generator goes to row
  // 3 and the gun to row 4. Both sprite X values lie inside -0.8107 .. 0.8107, so no warning
  // appears.
  MapContents level;
  level.sprites = {SpriteAt(0.1f, 1.5f, "rock.png"), SpriteAt(-0.2f, 1.75f, "sun.jpg")};
  level.generators = {GeneratorAt(0, 3.5f)};
  // Kind 1 and Variant 9 are the last values their lists accept, so the lawful case also checks
  // the upper bounds.
  level.generators[0].Kind = 1;
  level.generators[0].Variant = 9;
  level.generators[0].Frequency = 4;
  level.guns = {GunAt(0.3f, 4.5f, 1)};
  return level;
}

// Each edit must cause at most one finding, because everything printed after the counts is
// compared as a whole.
struct RuleCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::function<void(MapContents&)> edit;  // after Row and Slot are filed
  // 1 when an error is found, 0 for a lawful level or a warning alone.
  int exitCode;
  const char* finding;  // the line after the counts
};

class RulesTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RulesTest, NamesTheRecordAndTheField) {
  TempFolder folder;
  const std::string sprites = folder / kSpriteCatalogueFolder;
  std::filesystem::create_directories(sprites);
  // The name is appended without a separator, so the folder string must end in one. The files are
  // empty, so the lookup cannot depend on image content. notes.txt is there to show that being in
  // the folder is not enough to count as a catalogue image.
  for (const char* name : {"rock.png", "sun.jpg", "notes.txt"}) WriteFile(sprites + name, {});
  MapContents level = LawfulLevel();
  // Marks every number as left out, so FillRowsAndSlots works them all out from Y and list order.
  for (TXObject& s : level.sprites) s.Row = s.Slot = kRowSlotLeftOut;
  for (TGenerator& g : level.generators) g.Row = g.Slot = kRowSlotLeftOut;
  for (TGun& g : level.guns) g.Row = g.Slot = kRowSlotLeftOut;
  ASSERT_TRUE(FillRowsAndSlots(level).empty());
  // Edits come after filling, so a wrong Row or Slot reaches the saved file as the case set it.
  GetParam().edit(level);
  ASSERT_TRUE(SaveMap(folder / "level.map", level).ok());
  const ToolRun check =
      RunTool(folder, "check --rules " + (folder / "level.map") + " --data " + folder.path());
  EXPECT_EQ(check.exitCode, GetParam().exitCode) << check.err;
  const std::string counts = "sprites 2\ngenerators 1\nguns 1\n";
  // Must stop the test on a mismatch: the substr below throws if the output is shorter than the
  // counts.
  ASSERT_EQ(check.out.substr(0, counts.size()), counts);
  EXPECT_EQ(check.out.substr(counts.size()), GetParam().finding);
}

// Goes into a gun's Z, which leaves Row, derived from Y, still correct.
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rules, RulesTest,
    testing::Values(
        RuleCase{"Lawful", [](MapContents&) {}, 0, ""},
        RuleCase{"KindOutsideTheList", [](MapContents& l) { l.generators[0].Kind = 7; }, 1,
                 "error: generators[0].Kind: 7 is not in the editor's kinds (0 .. 1)\n"},
        RuleCase{"NoKindChosen", [](MapContents& l) { l.generators[0].Kind = -1; }, 1,
                 "error: generators[0].Kind: -1 is not in the editor's kinds (0 .. 1)\n"},
        RuleCase{"VariantOutsideTheList", [](MapContents& l) { l.generators[0].Variant = 55; }, 1,
                 "error: generators[0].Variant: 55 is not in the editor's variants (0 .. 9)\n"},
        RuleCase{"NegativeFrequency", [](MapContents& l) { l.generators[0].Frequency = -3; }, 1,
                 "error: generators[0].Frequency: -3 is negative\n"},
        RuleCase{"NegativeQuantity", [](MapContents& l) { l.generators[0].Quantity = -1; }, 1,
                 "error: generators[0].Quantity: -1 is negative\n"},
        RuleCase{"NegativeVersion", [](MapContents& l) { l.guns[0].Version = -1; }, 1,
                 "error: guns[0].Version: -1 is negative\n"},
        RuleCase{"PositionNotFinite", [](MapContents& l) { l.guns[0].Z = kInf; }, 1,
                 "error: guns[0].Z: inf is not a finite number\n"},
        RuleCase{"EmptyFileName", [](MapContents& l) { l.sprites[1].FileName = ""; }, 1,
                 "error: sprites[1].FileName: empty\n"},
        RuleCase{"FileNameNotInTheCatalogue",
                 [](MapContents& l) { l.sprites[1].FileName = "notes.txt"; }, 1,
                 "error: sprites[1].FileName: \"notes.txt\" is not in the catalogue folder\n"},
        RuleCase{"RowOfAnotherY", [](MapContents& l) { l.sprites[0].Row = 3; }, 1,
                 "error: sprites[0].Row: 3, but Y 1.5 is row 1\n"},
        RuleCase{"SlotOutOfListOrder", [](MapContents& l) { l.sprites[1].Slot = 0; }, 1,
                 "error: sprites[1].Slot: 0, but it is slot 1 of row 1 in list order\n"},
        // A warning alone fails nothing.
        RuleCase{"OutsideTheStrip", [](MapContents& l) { l.sprites[0].X = 1.25f; }, 0,
                 "warning: sprites[0].X: 1.25 is outside the strip's width (-0.8107 .. "
                 "0.8107)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --data the names are not looked up; an empty one still fails.
TEST(Rules, WithoutADataFolderNamesAreNotLookedUp) {
  TempFolder folder;
  MapContents level = LawfulLevel();
  level.sprites[0].FileName = "anything.png";
  level.sprites[1].FileName = "";
  // Rows and the second slot are set by hand to match LawfulLevel's Y values, since nothing fills
  // them here; a wrong one would add an error line.
  level.sprites[0].Row = level.sprites[1].Row = 1;
  level.sprites[1].Slot = 1;
  level.generators[0].Row = 3;
  level.guns[0].Row = 4;
  ASSERT_TRUE(SaveMap(folder / "level.map", level).ok());
  const ToolRun check = RunTool(folder, "check --rules " + (folder / "level.map"));
  EXPECT_EQ(check.exitCode, 1);
  // The whole output is compared, which also proves that anything.png, a file that was never
  // created, draws no finding.
  EXPECT_EQ(check.out, "sprites 2\ngenerators 1\nguns 1\nerror: sprites[1].FileName: empty\n");
}

}  // namespace
