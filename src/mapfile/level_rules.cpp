/*
 * Walks a level's records and collects a finding for each value that breaks a rule.
 * CheckLevelRules runs one RuleCheck over the sections in record-kind order; a record is checked
 * for its place first, then for whatever its own kind adds, and Add stamps each finding with the
 * section and index being walked. Row and Slot findings come from RowSlotMismatches and are merged
 * in by a final sort. ListSpriteCatalogue gathers names that can serve as the setup's catalogue,
 * and AnyRuleFails reduces the findings to yes or no.
 */
#include "mapfile/level_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "level/sprites.h"
#include "mapfile/map_records.h"
#include "mapfile/row_slots.h"
#include "platform/folder_scan.h"

namespace {

// The strip's edge for the eye: four decimals.
std::string WidthText(double value) {
  char text[32];
  return std::string(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr);
}
std::string NumberText(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

class RuleCheck {
 public:
  // Keeps a reference to setup, which must outlive the check. The catalogue table is filled once
  // here; without a catalogue it stays empty and CheckOwn skips the look-up.
  explicit RuleCheck(const LevelRulesSetup& setup) : setup_(setup) {
    if (setup.catalogue)
      for (const std::string& name : *setup.catalogue) AddCatalogueEntry(catalogue_, name, {});
  }

  template <class R>
  void Section(int section, const std::vector<R>& records) {
    section_ = section;
    // The loop counter is the member itself, so Add knows the current record without being passed
    // it.
    for (index_ = 0; index_ < records.size(); ++index_) CheckRecord(records[index_]);
  }

  std::vector<RuleFinding> findings;

 private:
  void Add(RuleSeverity severity, Rule rule, const char* field, const std::string& value,
           const std::string& expected, const std::string& what) {
    findings.push_back({severity, rule, section_, index_, field, value, expected,
                        MapRecordPath(section_, index_) + "." + field + ": " + what});
  }

  void Place(float x, float y, float z) {
    const float values[] = {x, y, z};
    const char* names[] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(values[k]))
        Add(RuleSeverity::Error, Rule::NotFinite, names[k], NumberText(values[k]), {},
            NumberText(values[k]) + " is not a finite number");
    // Infinity was reported above and must not earn a second finding here. An X exactly at the
    // half width passes.
    if (std::isfinite(x) && std::fabs(x) > setup_.stripHalfWidth)
      Add(RuleSeverity::Warning, Rule::OutsideTheStrip, "X", NumberText(x),
          WidthText(setup_.stripHalfWidth),
          NumberText(x) + " is outside the strip's width (" + WidthText(-setup_.stripHalfWidth) +
              " .. " + WidthText(setup_.stripHalfWidth) + ")");
  }

  // With count 2, values 0 and 1 pass; 2 gives an error whose expected value is "1".
  void InList(const char* field, int32_t value, int32_t count, const char* list) {
    if (value < 0 || value >= count)
      Add(RuleSeverity::Error, Rule::NotInList, field, std::to_string(value),
          std::to_string(count - 1),
          std::to_string(value) + " is not in the editor's " + list + " (0 .. " +
              std::to_string(count - 1) + ")");
  }

  void NotNegative(const char* field, int32_t value) {
    if (value < 0)
      Add(RuleSeverity::Error, Rule::Negative, field, std::to_string(value), {},
          std::to_string(value) + " is negative");
  }

  // Every kind has a place; a kind with rules of its own has an overload of
  // CheckOwn below.
  template <class Record>
  void CheckRecord(const Record& record) {
    Place(record.X, record.Y, record.Z);
    CheckOwn(record);
  }
  // Empty fallback for kinds without rules of their own: overload resolution prefers an equally
  // matching non-template CheckOwn.
  template <class Record>
  void CheckOwn(const Record&) {}

  void CheckOwn(const TXObject& s) {
    if (s.FileName.view().empty()) {
      Add(RuleSeverity::Error, Rule::EmptyName, "FileName", {}, {}, "empty");
    } else if (setup_.catalogue &&
               FindCatalogueEntry(catalogue_, s.FileName.str()) == kNotInCatalogue) {
      // The look-up used the stored bytes; only the finding gets the escaped copy.
      const std::string name = Printable(s.FileName.str());
      Add(RuleSeverity::Error, Rule::NotInCatalogue, "FileName", name, {},
          "\"" + name + "\" is not in the catalogue folder");
    }
  }
  void CheckOwn(const TGenerator& g) {
    InList("Kind", g.Kind, kGeneratorKindCount, "kinds");
    InList("Variant", g.Variant, kGeneratorVariantCount, "variants");
    NotNegative("Frequency", g.Frequency);
    NotNegative("Quantity", g.Quantity);
  }
  void CheckOwn(const TGun& g) { NotNegative("Version", g.Version); }

  // Control bytes as \xNN, so a message stays one line.
  static std::string Printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
      // Unsigned first: where char is signed, bytes from 0x80 up would be negative and count as
      // control bytes. Byte 0x0A comes out as \x0A.
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || b == 0x7F) {
        static const char digits[] = "0123456789ABCDEF";
        out += std::string("\\x") + digits[b >> 4] + digits[b & 15];
      } else {
        out += c;
      }
    }
    return out;
  }

  const LevelRulesSetup& setup_;
  T_XObject_System catalogue_;
  int section_ = 0;
  size_t index_ = 0;
};

}  // namespace

std::vector<RuleFinding> CheckLevelRules(const MapContents& level, const LevelRulesSetup& setup) {
  RuleCheck check(setup);
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    check.Section(static_cast<int>(RecordIndex<Record>()), RecordsOf<Record>(level));
  });
  // Row and Slot as a load files them, in the same record order.
  std::vector<RuleFinding> findings = std::move(check.findings);
  // These land after the findings of all sections, so the list is out of record order until the
  // sort.
  for (const RowSlotMismatch& wrong : RowSlotMismatches(level))
    findings.push_back({RuleSeverity::Error, Rule::RowOrSlot, wrong.section, wrong.index,
                        wrong.field, std::to_string(wrong.given), std::to_string(wrong.expected),
                        wrong.message});
  // Stable, so one record keeps its order: place, its kind's rules, then Row and Slot.
  std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
    return a.section != b.section ? a.section < b.section : a.index < b.index;
  });
  return findings;
}

std::vector<std::string> ListSpriteCatalogue(const std::string& dataDir) {
  std::vector<std::string> names;
  // "data" and "data/" give the same folder, and an empty dataDir leaves it relative. Emptiness is
  // tested first because back() needs a character.
  const std::string folder =
      (dataDir.empty() || dataDir.back() == '/' ? dataDir : dataDir + "/") + kSpriteCatalogueFolder;
  for (const char* pattern : kSpriteCataloguePatterns)
    for (const FolderEntry& entry : ListFolder(folder, pattern))
      if (!entry.isDirectory) names.push_back(entry.name);
  return names;
}

bool AnyRuleFails(const std::vector<RuleFinding>& findings) {
  // Warnings alone, or no findings, give false.
  for (const RuleFinding& f : findings)
    if (f.severity == RuleSeverity::Error) return true;
  return false;
}
