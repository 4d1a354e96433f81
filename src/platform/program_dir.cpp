/*
 * Derives the data folder from the executable's path by cutting off the last two components, then
 * tests whether the data lies there or in the installed folder below. ComputeProgramDir supplies
 * the real path and a stat-based test; ProgramDirFor takes both as arguments, so its choice
 * depends on nothing else.
 */
#include "platform/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// The one folder every data layout has.
constexpr const char* kDataMarker = "qirel_resurs";

// Everything before the last '/', except that the root keeps its '/'.
std::string DirectoryPart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string ProgramDirOf(const std::string& executablePath) {
  if (executablePath.find('/') == std::string::npos) return "./";
  // "/usr/bin/app" is cut to "/usr/bin", then "/usr", and ends as "/usr/".
  std::string dir = DirectoryPart(DirectoryPart(executablePath));
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink truncates silently and adds no terminator, so a completely full buffer counts as
  // failure.
  if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return "";
  return std::string(buffer, static_cast<size_t>(n));
}

std::string ProgramDirFor(const std::string& executablePath,
                          const std::function<bool(const std::string&)>& isFolder) {
  const std::string beside = ProgramDirOf(executablePath);
  if (isFolder(beside + kDataMarker)) return beside;
  const std::string installed = beside + kInstalledDataDir;
  return isFolder(installed) ? installed : beside;
}

std::string ComputeProgramDir() {
  // An unreadable executable path arrives as "" and makes the search start from "./".
  return ProgramDirFor(ExecutablePath(), [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  });
}
