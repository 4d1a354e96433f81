// What the editor enforces on a level, as rules a build can check on any level
// file (`tarvelon-map check --rules`) and the editor on the level it holds. Each
// finding names the record and the field; an error means the editor would
// never have written the value, a warning that the game may not show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mapfile/map_file.h"

// The generator lists of the editor's Генераторы tab, counted from 0 as stored:
// kinds «Корабли», «Астеройды»; variants «1» .. «10».
constexpr int32_t kGeneratorKindCount = 2;
constexpr int32_t kGeneratorVariantCount = 10;

// The catalogue's folder under a data folder, and the images it lists.
constexpr char kSpriteCatalogueFolder[] = "qirel_resurs/sprites/";
constexpr const char* kSpriteCataloguePatterns[] = {"*.jpg", "*.png"};

enum class RuleSeverity { Error, Warning };

enum class Rule {
  NotInList,        // a kind or variant outside the editor's list; expected: its last entry
  Negative,         // a frequency, quantity or version below 0
  NotFinite,        // a place that is no finite number
  EmptyName,        // a sprite without a file name
  NotInCatalogue,   // a file name the catalogue folder does not hold
  RowOrSlot,        // Row or Slot not what a load files; expected: that value
  OutsideTheStrip,  // X beyond the strip's width; expected: the half width
};

struct RuleFinding {
  RuleSeverity severity;
  Rule rule;
  int section;           // the kind's place in the list (level/record_kinds.h)
  size_t index;          // in its section, from 0
  std::string field;     // "Kind"
  std::string value;     // as stored: "7", "inf", the name
  std::string expected;  // see Rule; empty where it says nothing
  std::string message;   // "generators[3].Kind: 7 is not in the editor's kinds (0 .. 1)"
};

struct LevelRulesSetup {
  // The strip the game shows, either side of X 0, in world units.
  double stripHalfWidth = 0;
  // The sprite images to find file names among; none: names are not looked up.
  const std::vector<std::string>* catalogue = nullptr;
};

// Every finding, in record order (errors and warnings mixed).
std::vector<RuleFinding> CheckLevelRules(const MapContents& level, const LevelRulesSetup& setup);
// The image names of the catalogue folder under dataDir, as the editor lists them.
std::vector<std::string> ListSpriteCatalogue(const std::string& dataDir);
// True when any finding is an error.
bool AnyRuleFails(const std::vector<RuleFinding>& findings);
