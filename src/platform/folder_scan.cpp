/*
 * Reads the folder with readdir, keeps names that pass a case-blind fnmatch, asks stat whether
 * each is a folder, then sorts, since readdir promises no order.
 */
#include "platform/folder_scan.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& pattern) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder.
    const bool isDirectory = stat((prefix + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    // An entry whose stat fails, such as a dangling link, is still listed, as a non-folder.
    entries.push_back({name, isDirectory});
  }
  closedir(dir);
  // Names compare byte by byte, so "B" comes before "a".
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}
