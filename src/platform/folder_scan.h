// Lists the entries of one folder whose names match a wildcard, case-insensitively,
// sorted by name so that a catalogue has the same order on every run.
#pragma once

#include <string>
#include <vector>

struct FolderEntry {
  std::string name;  // without the folder
  bool isDirectory = false;
};

// "." and ".." are never listed. A missing or unreadable folder gives an empty list.
std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& pattern);
