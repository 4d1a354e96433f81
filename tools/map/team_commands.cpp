/*
 * Compares or merges whole levels for use under version control. Both commands sort their words
 * into files and options, load each map through ReadWhole, and hand the contents to DiffLevels or
 * MergeLevels. ReadWhole prints its own message, so its callers only return the failure code.
 */
#include "team_commands.h"

#include <cstdio>
#include <iostream>

#include "level_diff.h"
#include "level_merge.h"
#include "mapfile/map_file.h"

namespace {

constexpr int kExitSame = 0, kExitDiffer = 1, kExitFailed = 2;

// A damaged map is not compared: objects past the damage would show as removed.
// Nor is one with bytes after its end: a diff would call it the same as the map
// alone, and a merge would write it out without them.
bool ReadWhole(const std::string& path, MapContents& contents) {
  const MapReport report = ReadMapFile(path, contents);
  if (!report.ok()) {
    std::cerr << report.InEnglish() << "\n";
    return false;
  }
  if (report.trailingBytes == 0) return true;
  std::cerr << report.NoteInEnglish() << "\n";
  return false;
}

}  // namespace

int DiffCommand(const std::vector<std::string>& words) {
  std::vector<std::string> files;
  bool json = false;
  // Any other word counts as a file, so a misspelled option after two maps makes three and gives
  // the usage text.
  for (const std::string& word : words) {
    if (word == "--json")
      json = true;
    else
      files.push_back(word);
  }
  if (files.size() != 2) {
    std::cerr << "usage: tarvelon-map diff A.map B.map [--json]\n";
    return kExitFailed;
  }
  MapContents a, b;
  if (!ReadWhole(files[0], a) || !ReadWhole(files[1], b)) return kExitFailed;
  const LevelDiff diff = DiffLevels(a, b);
  std::cout << (json ? DiffJson(diff) : DiffText(diff));
  // Buffered output may fail only when flushed, for instance on a full disk. Testing the stream
  // afterwards keeps a cut-off diff from returning 0 or 1.
  std::cout.flush();
  if (!std::cout) return kExitFailed;
  return diff.Same() ? kExitSame : kExitDiffer;
}

int MergeCommand(const std::vector<std::string>& words) {
  std::vector<std::string> files;
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    // A trailing -o with no name lands among the files, and the check below refuses it.
    if (words[i] == "-o" && i + 1 < words.size())
      out = words[++i];
    else
      files.push_back(words[i]);
  }
  if (files.size() != 3 || out.empty()) {
    std::cerr << "usage: tarvelon-map merge BASE.map OURS.map THEIRS.map -o OUT.map\n";
    return kExitFailed;
  }
  MapContents base, ours, theirs;
  // Reading stops at the first map that fails, so only that one is reported.
  if (!ReadWhole(files[0], base) || !ReadWhole(files[1], ours) || !ReadWhole(files[2], theirs))
    return kExitFailed;
  const LevelMerge merge = MergeLevels(base, ours, theirs);
  // One conflict is enough to leave OUT untouched, since SaveMap is reached only with an empty
  // list.
  if (!merge.conflicts.empty()) {
    for (const std::string& conflict : merge.conflicts)
      std::cerr << "conflict: " << conflict << "\n";
    std::cerr << merge.conflicts.size()
              << (merge.conflicts.size() == 1 ? " conflict" : " conflicts") << "; " << out
              << " not written\n";
    return kExitDiffer;
  }
  const MapReport report = SaveMap(out, merge.level);
  if (!report.ok()) {
    std::cerr << report.InEnglish() << "\n";
    return kExitFailed;
  }
  return kExitSame;
}
