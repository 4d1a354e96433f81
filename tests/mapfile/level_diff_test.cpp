// tarvelon-map diff and merge, as worked cases on a small level: what a
// reviewer reads, and what a merge of two branches' edits gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "mapjson/map_json.h"
#include "support/file_bytes.h"
#include "support/level_records.h"
#include "support/temp_folder.h"
#include "tool_run.h"

namespace {

// The expected texts below quote these values, such as sprite 2's Y of 2.5 or gun 2's Version of
// 3, so a change here must be carried into them. The tool counts objects from 1: sprites[1] is its
// sprite 2.
MapContents BaseLevel() {
  MapContents level;
  level.sprites = {SpriteAt(0.1f, 1.5f, "a.png"), SpriteAt(0.2f, 2.5f, "b.png"),
                   SpriteAt(0.3f, 2.75f, "c.png"), SpriteAt(0.4f, 7.5f, "d.png")};
  for (TXObject& s : level.sprites) s.Width = s.Height = s.Aspect = 1;
  level.generators = {GeneratorAt(0, 3.5f), GeneratorAt(0.5f, 4.5f)};
  // Values other than the default, so that an edit of these fields shows a real number before and
  // after, as in "Frequency 3 -> 9".
  level.generators[0].Frequency = 3;
  level.generators[1].Quantity = 8;
  level.guns = {GunAt(-0.25f, 5.5f, 2), GunAt(0.25f, 6.5f, 3)};
  return level;
}

// Written as the editor saves it: Row and Slot as a load files them.
void WriteLevel(const std::string& path, const MapContents& contents) {
  // The contents pass through a Level whose rows are allocated first, so the file gets the Row and
  // Slot that filing gives and not those in contents. Two files with the same objects in the same
  // order then match byte for byte. A failed save ends only this helper; the calling test goes on.
  Level level;
  level.AllocateRows();
  AddMapContents(contents, level);
  ASSERT_TRUE(SaveMap(path, level).ok());
}

using Edit = std::function<void(MapContents&)>;

// The editor's delete: the last object takes the freed number.
template <class Record>
void DeleteAsTheEditorDoes(std::vector<Record>& records, size_t index) {
  // Deleting index 1 of a b c d leaves a d c: only the last object changes its number. For the
  // last index the copy is onto itself and only the pop counts. The list must not be empty.
  records[index] = records.back();
  records.pop_back();
}

// A callable that does nothing, since DiffTest calls the edit unchecked and an empty std::function
// would throw.
const Edit kNoEdit = [](MapContents&) {};
// Replaces the whole sprite list by two that share file name and size and differ only in X and Y,
// so nothing but their position tells them apart.
const Edit kTwoLookAlikeSprites = [](MapContents& l) {
  l.sprites = {SpriteAt(0.1f, 1, "a.png"), SpriteAt(0.5f, 2, "a.png")};
  for (TXObject& s : l.sprites) s.Width = s.Height = s.Aspect = 1;
};
const Edit kMoveSprite2 = [](MapContents& l) { l.sprites[1].Y = 5.5f; };
// Sets the same field as kMoveSprite2 to another value, which makes the two a conflict when each
// side has one.
const Edit kMoveSprite2Elsewhere = [](MapContents& l) { l.sprites[1].Y = 6.5f; };
const Edit kTurnSprite2 = [](MapContents& l) { l.sprites[1].Angle = 30; };
const Edit kEditGenerator1 = [](MapContents& l) {
  l.generators[0].Kind = 1;
  l.generators[0].Frequency = 9;
};
const Edit kEditGenerator2 = [](MapContents& l) { l.generators[1].Quantity = 2; };
const Edit kAddGun = [](MapContents& l) { l.guns.push_back(GunAt(0, 8.5f, 4)); };
const Edit kAddOtherGun = [](MapContents& l) { l.guns.push_back(GunAt(0.1f, 9.5f, 5)); };
// In the base level this moves d.png from number 4 to number 2.
const Edit kDeleteSprite2 = [](MapContents& l) { DeleteAsTheEditorDoes(l.sprites, 1); };
const Edit kDeleteSprite3 = [](MapContents& l) { DeleteAsTheEditorDoes(l.sprites, 2); };
const Edit kWidenSprite1 = [](MapContents& l) { l.sprites[0].Width = 2; };
const Edit kDeleteSprite1 = [](MapContents& l) { DeleteAsTheEditorDoes(l.sprites, 0); };
// With four sprites this is the last one and no other changes its number; with a fifth added, that
// one becomes sprite 4.
const Edit kDeleteSprite4 = [](MapContents& l) { DeleteAsTheEditorDoes(l.sprites, 3); };
// As a base edit, it puts e.png last, so that the first delete on either side moves this sprite
// into the freed number.
const Edit kAddSprite5 = [](MapContents& l) {
  l.sprites.push_back(SpriteAt(0.5f, 8.5f, "e.png"));
  l.sprites.back().Width = l.sprites.back().Height = l.sprites.back().Aspect = 1;
};
// Moves the first sprite to the end of the list: a b c d becomes b c d a, which the diff shows as
// 1 -> 4 and 2..4 -> 1..3. The copy is made before the erase, which would otherwise lose the
// object.
const Edit kSprite1ToFront = [](MapContents& l) {
  l.sprites.push_back(l.sprites.front());
  l.sprites.erase(l.sprites.begin());
};
// The opposite turn: a b c d becomes d a b c. Together with kSprite1ToFront it gives two orders
// that cannot both be kept.
const Edit kSprite4ToBack = [](MapContents& l) {
  l.sprites.insert(l.sprites.begin(), l.sprites.back());
  l.sprites.pop_back();
};
// Changes X, Y, Version and Width of gun 2 and leaves Z and Height: 4 of the 6 fields that the
// diff lists for a gun.
const Edit kReplaceGun2 = [](MapContents& l) {
  l.guns[1] = GunAt(0.75f, 0.5f, 7);
  l.guns[1].Width = 0.5f;
};

struct DiffCase {
  const char* name;
  Edit edit;
  // 0 when the files are the same, 1 when they differ.
  int exitCode;
  // The whole standard output, compared exactly, line ends included.
  const char* text;
};

class DiffTest : public testing::TestWithParam<DiffCase> {};

// Both files are written the same way from the base level, so the edit is the only source of
// differences between them.
TEST_P(DiffTest, ListsEachObjectOnce) {
  TempFolder folder;
  MapContents edited = BaseLevel();
  GetParam().edit(edited);
  WriteLevel(folder / "a.map", BaseLevel());
  WriteLevel(folder / "b.map", edited);
  const ToolRun diff = RunTool(folder, "diff " + (folder / "a.map") + " " + (folder / "b.map"));
  EXPECT_EQ(diff.exitCode, GetParam().exitCode) << diff.err;
  EXPECT_EQ(diff.out, GetParam().text);
}

// The record texts leave out Row and Slot, which follow from filing and are not a change to the
// object itself. An object that only took another number is listed as renumbered and not as
// removed and added: deleting sprite 2 gives one removal and "4 -> 2".
INSTANTIATE_TEST_SUITE_P(
    Cases, DiffTest,
    testing::Values(
        DiffCase{"Same", kNoEdit, 0, "same\n"},
        DiffCase{"Moved", kMoveSprite2, 1, "sprites: 1 moved\n  moved sprite 2: Y 2.5 -> 5.5\n"},
        DiffCase{"Changed", kEditGenerator1, 1,
                 "generators: 1 changed\n  changed generator 1: Kind 0 -> 1, Frequency 3 -> 9\n"},
        DiffCase{"Added", kAddGun, 1,
                 "guns: 1 added\n  added gun 3: {\"X\": 0.0, \"Y\": 8.5, \"Z\": 0.0, "
                 "\"Version\": 4, \"Width\": 0.0, \"Height\": 0.0}\n"},
        DiffCase{"DeletedAsTheEditorDoes", kDeleteSprite2, 1,
                 "sprites: 1 removed, 1 renumbered\n"
                 "  removed sprite 2: {\"X\": 0.2, \"Y\": 2.5, \"Z\": 0.0, \"TargetX\": 0.0, "
                 "\"TargetY\": 0.0, \"TargetZ\": 0.0, \"Speed\": 0.0, \"Angle\": 0.0, \"Spin\": "
                 "0.0, \"Aspect\": 1.0, \"Width\": 1.0, \"Height\": 1.0, \"FileName\": "
                 "\"b.png\"}\n"
                 "  renumbered sprites 4 -> 2\n"},
        DiffCase{"Reordered", kSprite1ToFront, 1,
                 "sprites: 4 renumbered\n"
                 "  renumbered sprites 1 -> 4, 2..4 -> 1..3\n"},
        // More than half its fields new: another object in its place.
        DiffCase{"Replaced", kReplaceGun2, 1,
                 "guns: 1 removed, 1 added\n"
                 "  removed gun 2: {\"X\": 0.25, \"Y\": 6.5, \"Z\": 0.0, \"Version\": 3, "
                 "\"Width\": 0.0, \"Height\": 0.0}\n"
                 "  added gun 2: {\"X\": 0.75, \"Y\": 0.5, \"Z\": 0.0, \"Version\": 7, "
                 "\"Width\": 0.5, \"Height\": 0.0}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Same objects whose stored Row differs are not the same bytes.
TEST(Diff, StoredRowsAloneDiffer) {
  TempFolder folder;
  MapContents stale = BaseLevel();
  WriteLevel(folder / "a.map", stale);
  // Saves the contents directly, without the Level that WriteLevel puts in between, so the Row and
  // Slot values go out as they stand in the records.
  ASSERT_TRUE(SaveMap(folder / "b.map", stale).ok());  // every Row and Slot 0
  const ToolRun diff = RunTool(folder, "diff " + (folder / "a.map") + " " + (folder / "b.map"));
  // Although no object is listed, the exit code still says the files differ, so a script that only
  // looks at the code is not told they are the same.
  EXPECT_EQ(diff.exitCode, 1);
  EXPECT_EQ(diff.out, "same objects; their stored Row or Slot values differ\n");
}

// One edit in each of the three sections, so a change reported under the wrong section or kind is
// noticed.
TEST(Diff, JsonListsTheSameChanges) {
  TempFolder folder;
  MapContents edited = BaseLevel();
  kMoveSprite2(edited);
  kEditGenerator1(edited);
  kAddGun(edited);
  WriteLevel(folder / "a.map", BaseLevel());
  WriteLevel(folder / "b.map", edited);
  const ToolRun diff =
      RunTool(folder, "diff --json " + (folder / "a.map") + " " + (folder / "b.map"));
  EXPECT_EQ(diff.exitCode, 1);
  const MapJson json = MapJson::parse(diff.out);
  EXPECT_EQ(json["same"], false);
  // The field's pair is the value before and the value after. The object's numbers before and
  // after are given as well and are equal here, since a move keeps the place in the list.
  EXPECT_EQ(json["sprites"]["moved"], MapJson::parse(R"([{"before":2,"after":2,
                                                   "fields":{"Y":[2.5,5.5]}}])"));
  EXPECT_EQ(json["generators"]["changed"][0]["fields"],
            MapJson::parse(R"({"Kind":[0,1],"Frequency":[3,9]})"));
  // The base has two guns, so the new one is number 3, counted from 1 as in the text output.
  EXPECT_EQ(json["guns"]["added"][0]["after"], 3);
  EXPECT_EQ(json["guns"]["added"][0]["record"]["Version"], 4);
  EXPECT_TRUE(json["guns"]["removed"].empty());
}

struct MergeCase {
  const char* name;
  // Each is applied to its own copy of the base.
  Edit ours, theirs;
  const char* conflicts;  // stderr, "" for a clean merge: then both edits apply
  Edit merged = nullptr;  // the clean merge's edit of the base, when not both
  Edit base = nullptr;    // the base level's own edit, for cases it must show
};

class MergeTest : public testing::TestWithParam<MergeCase> {};

// Builds the expected level by applying the edits directly to a copy of the base and compares it
// with what the tool merged from the three files. For a conflict only the messages, the exit code
// and the absence of an output file are checked.
TEST_P(MergeTest, CombinesOrListsTheConflicts) {
  const MergeCase& c = GetParam();
  TempFolder folder;
  MapContents base = BaseLevel();
  // Has to come before the copies below, so that both sides and the expected level start from the
  // same changed base.
  if (c.base) c.base(base);
  MapContents ours = base, theirs = base, both = base;
  c.ours(ours);
  c.theirs(theirs);
  // Running both edits in turn works only while the first leaves the second's index on the same
  // object. Deletes that move each other's sprites, and additions that must not be doubled,
  // therefore bring their own merged edit.
  if (c.merged) {
    c.merged(both);
  } else {
    c.ours(both);
    c.theirs(both);
  }
  WriteLevel(folder / "base.map", base);
  WriteLevel(folder / "ours.map", ours);
  WriteLevel(folder / "theirs.map", theirs);
  WriteLevel(folder / "expected.map", both);
  const std::string out = folder / "out.map";
  const ToolRun merge =
      RunTool(folder, "merge " + (folder / "base.map") + " " + (folder / "ours.map") + " " +
                          (folder / "theirs.map") + " -o " + out);
  if (std::string(c.conflicts).empty()) {
    ASSERT_EQ(merge.exitCode, 0) << merge.err;
    // Compares bytes, so the order of the objects and their stored Row and Slot must be right too.
    // On a mismatch the tool's own diff of the two files is printed.
    EXPECT_EQ(ReadFile(out), ReadFile(folder / "expected.map"))
        << RunTool(folder, "diff " + (folder / "expected.map") + " " + out).out;
  } else {
    EXPECT_EQ(merge.exitCode, 1);
    // The conflicts text ends with "1 conflict; " and no line break, so the output path continues
    // that last line.
    EXPECT_EQ(merge.err, std::string(c.conflicts) + out + " not written\n");
    // A conflict must leave no file behind that could be taken for a finished merge.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// AddedAlikeOnBothSides passes kAddGun as the merged edit because the same gun added twice must
// end up in the level once; the default of applying both sides would expect two.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    testing::Values(
        MergeCase{"DifferentObjects", kMoveSprite2, kEditGenerator1, ""},
        MergeCase{"DifferentFieldsOfOneObject", kMoveSprite2, kTurnSprite2, ""},
        MergeCase{"TheSameChangeBothWays", kEditGenerator2, kEditGenerator2, ""},
        MergeCase{"AddedOnBothSides", kAddGun, kAddOtherGun, ""},
        MergeCase{"AddedAlikeOnBothSides", kAddGun, kAddGun, "", kAddGun},
        MergeCase{"DeletedThereEditedHere", kDeleteSprite3, kMoveSprite2, ""},
        MergeCase{"ReorderedOnOneSide", kMoveSprite2, kSprite1ToFront, ""},
        MergeCase{"OneFieldTwoValues", kMoveSprite2, kMoveSprite2Elsewhere,
                  "conflict: sprite 2: Y: ours 5.5, theirs 6.5 (base 2.5)\n1 conflict; "},
        MergeCase{"DeletedHereChangedThere", kDeleteSprite2, kTurnSprite2,
                  "conflict: sprite 2: removed in ours, changed in theirs (Angle 0.0 -> 30.0)\n"
                  "1 conflict; "},
        MergeCase{"ReorderedBothWays", kSprite1ToFront, kSprite4ToBack,
                  "conflict: sprites: the list order changed both ways\n1 conflict; "},
        // Sprite 2 moved looks as much like sprite 1 as like itself.
        MergeCase{"DeletedHereEditedThereAmongLookAlikes",
                  [](MapContents& l) {
                    // The second sprite takes number 1, and then X 0.3 and Y 3 differ from both
                    // base sprites, at 0.1, 1 and 0.5, 2. Two fields are off either way, so
                    // neither the values nor the kept number settle which one it was.
                    DeleteAsTheEditorDoes(l.sprites, 0);
                    l.sprites[0].X = 0.3f;
                    l.sprites[0].Y = 3;
                  },
                  [](MapContents& l) { l.sprites[0].Width = 0.6f; },
                  "conflict: sprite 1: cannot tell which object was changed in ours\n"
                  "1 conflict; ",
                  nullptr, kTwoLookAlikeSprites},
        // Too many edited to weigh every pair: kept numbers are only a guess,
        // here a wrong one, as the last sprite took the deleted one's number.
        MergeCase{"DeletedAmongTooManyEditedThereEditedHere", kWidenSprite1,
                  [](MapContents& l) {
                    // Of the 2004 sprites the last f.png takes number 1. The shift of X then
                    // touches each sprite that is left, so none can be matched as unchanged.
                    kDeleteSprite1(l);
                    for (TXObject& s : l.sprites) s.X += 0.5f;
                  },
                  "conflict: sprite 1: cannot tell which object was changed in theirs\n"
                  "1 conflict; ",
                  nullptr,
                  [](MapContents& l) {
                    // Each gets its own Y, from 10 to 2009, so they are look-alikes but not equal.
                    for (int i = 0; i < 2000; ++i) {
                      TXObject& s = l.sprites.emplace_back(SpriteAt(0, 10 + i, "f.png"));
                      s.Width = s.Height = s.Aspect = 1;  // look-alikes of sprite 1
                    }
                  }},
        // Each side's delete moved the last sprite into the freed number.
        MergeCase{"DeletedOneEachSide", kDeleteSprite1, kDeleteSprite3, "",
                  [](MapContents& l) {
                    // The base is a b c d e. Ours gives e b c d and theirs a b e d; the expected
                    // result is d b e. The higher number goes first: starting with sprite 1 would
                    // end as e b d, the same sprites in another order.
                    kDeleteSprite3(l);
                    kDeleteSprite1(l);
                  },
                  kAddSprite5},
        MergeCase{"DeletedTwoAtOnceHereOneThere",
                  [](MapContents& l) {
                    // Turns a b c d e into a b e d and then d b e, so two sprites have taken freed
                    // numbers on this side.
                    kDeleteSprite3(l);
                    kDeleteSprite1(l);
                  },
                  kDeleteSprite4, "",
                  [](MapContents& l) {
                    // From the highest number down, a b c d e becomes a b c e, then a b e, then e
                    // b. In this order each number still names the sprite it had in the base when
                    // its turn comes.
                    kDeleteSprite4(l);
                    kDeleteSprite3(l);
                    kDeleteSprite1(l);
                  },
                  kAddSprite5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
