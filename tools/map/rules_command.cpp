/*
 * Checks one map against the level rules and prints the record counts, then the findings. The
 * arguments and the catalogue folder are checked before the map is read. Counts and findings go to
 * stdout, while usage, read errors and the note on trailing bytes go to stderr, so the listing can
 * be piped on its own.
 */
#include "rules_command.h"

#include <filesystem>
#include <iostream>

#include "mapfile/level_rules.h"
#include "render/view_geometry.h"

namespace {
constexpr int kExitOk = 0, kExitFails = 1, kExitFailed = 2;
}  // namespace

int CheckRulesCommand(const std::vector<std::string>& words) {
  std::string map, data;
  bool wrong = false;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--rules") continue;
    // A --data with no word after it falls through to the last branch and gives the usage text, as
    // does a second file name.
    if (words[i] == "--data" && i + 1 < words.size())
      data = words[++i];
    else if (map.empty() && words[i].rfind("--", 0) != 0)
      map = words[i];
    else
      wrong = true;
  }
  if (wrong || map.empty()) {
    std::cerr << "usage: tarvelon-map check --rules FILE.map [--data DIR]\n";
    return kExitFailed;
  }
  if (!data.empty() && !std::filesystem::is_directory(data + "/" + kSpriteCatalogueFolder)) {
    std::cerr << "no catalogue folder " << data << "/" << kSpriteCatalogueFolder << "\n";
    return kExitFailed;
  }
  MapContents level;
  const MapReport report = ReadMapFile(map, level);
  if (!report.ok()) std::cerr << report.InEnglish() << "\n";
  // A damaged map goes on, and its readable records are counted and checked.
  if (!report.ok() && report.status != MapStatus::Damaged) return kExitFailed;
  std::vector<std::string> catalogue;
  if (!data.empty()) catalogue = ListSpriteCatalogue(data);
  // Without --data the rules get a null catalogue, not an empty one.
  const std::vector<RuleFinding> findings =
      CheckLevelRules(level, {LevelHalfWidth(), data.empty() ? nullptr : &catalogue});
  ForEachRecordList(level, [](const auto& records) {
    using Record = typename std::decay_t<decltype(records)>::value_type;
    std::cout << RecordKind<Record>::kSection << " " << records.size() << "\n";
  });
  for (const RuleFinding& f : findings)
    std::cout << (f.severity == RuleSeverity::Error ? "error: " : "warning: ") << f.message << "\n";
  // Bytes after the map are no part of the level: the file fails as with check.
  if (report.trailingBytes > 0) std::cerr << report.NoteInEnglish() << "\n";
  // Damage or trailing bytes give 1 even when there are no findings.
  return report.ok() && report.trailingBytes == 0 && !AnyRuleFails(findings) ? kExitOk : kExitFails;
}
