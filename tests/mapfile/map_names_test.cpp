// Sprite names between the catalogue (UTF-8) and map files (CP1251 bytes).
#include "mapfile/map_names.h"

#include <gtest/gtest.h>

#include "mapfile/map_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "test_bytes.h"

namespace {

// "враг_корабль.png" as the Windows editor stores it.
const std::string kEnemyCp1251 = "\xE2\xF0\xE0\xE3_\xEA\xEE\xF0\xE0\xE1\xEB\xFC.png";
// The same name in UTF-8, where each of the eleven Cyrillic letters takes two bytes: 27 bytes here
// against 16 in the code page.
const std::string kEnemyUtf8 = "враг_корабль.png";

struct CatalogueNameCase {
  const char* name;
  std::string catalogueName;
  // Where this is false, the cases below expect MapNameOf to hand the name back unchanged, so its
  // result alone does not tell a refusal.
  bool storable;
  std::string stored;  // what a map stores once the image is placed
};

class CatalogueNameTest : public testing::TestWithParam<CatalogueNameCase> {};

TEST_P(CatalogueNameTest, StoredInTheCodePageOrRefused) {
  EXPECT_EQ(CanStoreInMap(GetParam().catalogueName), GetParam().storable);
  EXPECT_EQ(MapNameOf(GetParam().catalogueName), GetParam().stored);
}

// ё, Ё and № have CP1251 codes apart from the run of the other Russian letters, so converting by a
// fixed offset would miss them. One character outside the code page refuses the whole name:
// "враг敌.png" keeps its UTF-8 bytes even in the part that would convert.
INSTANTIATE_TEST_SUITE_P(
    Names, CatalogueNameTest,
    testing::Values(CatalogueNameCase{"Ascii", "sun01.png", true, "sun01.png"},
                    CatalogueNameCase{"Cyrillic", kEnemyUtf8, true, kEnemyCp1251},
                    CatalogueNameCase{"YoAndNumero", "ёЁ№.png", true, "\xB8\xA8\xB9.png"},
                    CatalogueNameCase{"Chinese", "敌舰.png", false, "敌舰.png"},
                    CatalogueNameCase{"CyrillicAndChinese", "враг敌.png", false, "враг敌.png"},
                    CatalogueNameCase{"ReplacementCharacter", "\xEF\xBF\xBD.png", false,
                                      "\xEF\xBF\xBD.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// A map's sprite name, loaded against a catalogue and saved again unchanged.
struct StoredNameCase {
  const char* name;
  std::string stored;  // the bytes in the file
  // Entries are numbered in the order of the AddCatalogueEntry calls in the test, so moving one of
  // those calls changes this column.
  int32_t entry;       // what loading finds in the catalogue below
};

class StoredNameTest : public testing::TestWithParam<StoredNameCase> {};

TEST_P(StoredNameTest, FindsItsImageAndSavesTheSameBytes) {
  Level level;
  T_XObject_System& sprites = level.SpriteSystem;
  AddCatalogueEntry(sprites, "sun01.png", {});
  AddCatalogueEntry(sprites, kEnemyUtf8, {});
  AddCatalogueEntry(sprites, "звезда.png", {});
  AddCatalogueEntry(sprites, "Р\u00A0.png", {});  // CP1251 bytes D0 A0
  AddCatalogueEntry(sprites, "Р.png", {});        // the same bytes read as UTF-8

  Bytes file;
  SpriteRecord(file.I32(1), 0, 1.5f, GetParam().stored).I32(0).I32(0);
  TempFolder folder;
  WriteFile(folder / "in.map", file.data());
  ASSERT_TRUE(LoadMap(folder / "in.map", level).ok());
  EXPECT_EQ(sprites.Items[0].CatalogueIndex, GetParam().entry);
  EXPECT_EQ(FindCatalogueEntry(sprites, GetParam().stored), GetParam().entry);
  ASSERT_TRUE(SaveMap(folder / "out.map", level).ok());
  Bytes expected;
  // The saved record is expected with Row 1 and Slot 0, and with the name's bytes as loaded, even
  // if they were UTF-8 or matched no image.
  SpriteRecord(expected.I32(1), 0, 1.5f, GetParam().stored, 1, 0).I32(0).I32(0);
  EXPECT_EQ(ReadFile(folder / "out.map"), expected.data());
}

// The bytes D0 A0 fit entry 3 as CP1251 and entry 4 as UTF-8; expecting 3 fixes which reading
// wins. ArbitraryBytes passes its length because the leading NUL would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Names, StoredNameTest,
    testing::Values(StoredNameCase{"Ascii", "sun01.png", 0},
                    StoredNameCase{"Cp1251", kEnemyCp1251, 1},
                    StoredNameCase{"Utf8FromEarlierBuilds", "звезда.png", 2},
                    StoredNameCase{"Cp1251ReadingComesFirst", "\xD0\xA0.png", 3},
                    StoredNameCase{"Utf8OfACp1251Name", kEnemyUtf8, 1},
                    StoredNameCase{"UndefinedCode", "\x98\xE2.png", kNotInCatalogue},
                    StoredNameCase{"ArbitraryBytes", std::string("\x00\xFF\x81\xC0\xAF", 5),
                                   kNotInCatalogue},
                    StoredNameCase{"NotInTheCatalogue", "\xEB\xF3\xED\xE0.png", kNotInCatalogue}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
