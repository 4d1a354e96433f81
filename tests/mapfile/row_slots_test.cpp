// Row and Slot as a load files them: a level opened and saved keeps its bytes,
// and pack computes the values a script leaves out and refuses wrong ones.
#include "mapfile/row_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "mapjson/map_json.h"
#include "support/file_bytes.h"
#include "support/level_records.h"
#include "support/temp_folder.h"
#include "tool_run.h"

namespace {

Level LoadedFrom(const std::string& path) {
  Level level;
  level.AllocateRows();
  const MapReport report = LoadMap(path, level);
  EXPECT_TRUE(report.ok()) << report.message;
  return level;
}

// What the editor's File > Load then File > Save writes for the file.
std::vector<uint8_t> OpenedAndSaved(const std::string& path) {
  const Level level = LoadedFrom(path);
  return EncodeMap(level);
}

TEST(StableBytes, TheSampleLevelOpenedAndSavedKeepsItsBytes) {
  EXPECT_EQ(OpenedAndSaved(TARVELON_SAMPLE_LEVEL), ReadFile(TARVELON_SAMPLE_LEVEL));
}

// Objects that share rows, listed out of Y order, as a script writes them,
// with Row and Slot as a load files them.
MapContents ScriptedLevel() {
  Level level;
  level.AllocateRows();
  for (const float y : {4.5f, 2.25f, 4.1f, 2.9f, 4.99f, 0.5f, 2.0f})
    AddSprite(level.SpriteSystem, SpriteAt(0.1f * y, y, "rock.png"));
  for (const float y : {7.5f, 7.1f, 3.3f, 7.9f})
    AddGenerator(level.GeneratorSystem, GeneratorAt(0, y));
  for (const float y : {1.5f, 1.5f, 9.5f, 1.25f}) AddGun(level.GunSystem, GunAt(0.2f, y, 2));
  MapContents contents;
  EXPECT_TRUE(ParseMap(EncodeMap(level), "", contents).ok());
  return contents;
}

MapJson Without(MapJson json, const std::vector<std::string>& fields) {
  for (const char* section : kMapJsonSections)
    for (MapJson& record : json[section])
      for (const std::string& field : fields) record.erase(field);
  return json;
}

void WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

struct PackedCase {
  const char* name;
  std::vector<std::string> leftOut;  // fields taken out of every record
};

class PackedJsonTest : public testing::TestWithParam<PackedCase> {};

// Whatever of Row and Slot the JSON gives, pack writes the values a load
// computes, so the level opened and saved changes no byte.
TEST_P(PackedJsonTest, OpenedAndSavedKeepsTheBytes) {
  TempFolder folder;
  MapContents sample;
  ASSERT_TRUE(ReadMapFile(TARVELON_SAMPLE_LEVEL, sample).ok());
  for (const MapContents& level : {sample, ScriptedLevel()}) {
    SCOPED_TRACE(level.sprites.size());
    const std::string json = folder / "level.json", map = folder / "out.map";
    WriteText(json, Without(MapJson::parse(DumpMapJson(level)), GetParam().leftOut).dump(1));
    const ToolRun pack = RunTool(folder, "pack " + json + " " + map);
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    EXPECT_EQ(ReadFile(map), EncodeMap(level));
    EXPECT_EQ(OpenedAndSaved(map), ReadFile(map));
  }
}

INSTANTIATE_TEST_SUITE_P(RowSlot, PackedJsonTest,
                         testing::Values(PackedCase{"BothGiven", {}},
                                         PackedCase{"RowLeftOut", {"Row"}},
                                         PackedCase{"SlotLeftOut", {"Slot"}},
                                         PackedCase{"BothLeftOut", {"Row", "Slot"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  const char* section;
  int index;
  const char* field;
  int64_t value;
  const char* message;
};

class PackRefusalTest : public testing::TestWithParam<RefusalCase> {};

// A value a load would file otherwise is refused, naming the record, unless
// --keep-rows asks for the values as given; the one value that stands for a
// field left out is refused either way.
TEST_P(PackRefusalTest, NamesTheRecordAndLeavesNoMap) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  MapJson level = MapJson::parse(DumpMapJson(ScriptedLevel()));
  level[c.section][c.index][c.field] = c.value;
  const std::string json = folder / "level.json", map = folder / "out.map";
  WriteText(json, level.dump());
  const ToolRun pack = RunTool(folder, "pack " + json + " " + map);
  EXPECT_EQ(pack.exitCode, 2);
  EXPECT_EQ(pack.err.substr(0, pack.err.find('\n')), json + ": " + c.message);
  EXPECT_FALSE(std::filesystem::exists(map));

  const ToolRun kept = RunTool(folder, "pack --keep-rows " + json + " " + map);
  if (c.value == kRowSlotLeftOut) {
    EXPECT_EQ(kept.exitCode, 2);
    return;
  }
  ASSERT_EQ(kept.exitCode, 0) << kept.err;
  MapContents packed;
  ASSERT_TRUE(ReadMapFile(map, packed).ok());
  EXPECT_EQ(MapJson::parse(DumpMapJson(packed)), level);
}

INSTANTIATE_TEST_SUITE_P(
    RowSlot, PackRefusalTest,
    testing::Values(RefusalCase{"RowOfAnotherY", "sprites", 0, "Row", 5,
                                "sprites[0].Row: 5, but Y 4.5 is row 4"},
                    RefusalCase{"SlotOutOfListOrder", "sprites", 2, "Slot", 0,
                                "sprites[2].Slot: 0, but it is slot 1 of row 4 in list order"},
                    RefusalCase{"SlotPastTheRow", "guns", 1, "Slot", 7,
                                "guns[1].Slot: 7, but it is slot 1 of row 1 in list order"},
                    RefusalCase{"NeverARow", "generators", 3, "Row", kRowSlotLeftOut,
                                "generators[3].Row: -2147483648 is never a row"},
                    RefusalCase{"NeverASlot", "guns", 0, "Slot", kRowSlotLeftOut,
                                "guns[0].Slot: -2147483648 is never a slot"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
