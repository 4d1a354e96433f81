#include "app/startup_log.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/cp1251.h"
#include "platform/program_dir.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kStampLength = 23;
// The XDG base directory default for XDG_STATE_HOME, below HOME.
constexpr const char* kDefaultStateHome = "/.local/state";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The user's state folder, "" when the environment names none.
std::string StateHome(const std::function<const char*(const char*)>& getenv) {
  if (const char* state = getenv("XDG_STATE_HOME"); IsAbsolute(state)) return state;
  if (const char* home = getenv("HOME"); IsAbsolute(home))
    return std::string(home) + kDefaultStateHome;
  return "";
}

// mkdir -p, each new folder private to the user as the XDG base directories
// ask; a folder that cannot be made shows later as a log that cannot be opened.
void MakeUserFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    ::mkdir(made.c_str(), 0700);  // EEXIST for all but the new ones
  }
}

}  // namespace

double LocalDayFraction() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const int milliseconds = static_cast<int>(now.tv_nsec / 1000000);
  return local.tm_hour / 24.0 + local.tm_min / 1440.0 + local.tm_sec / kSecondsPerDay +
         milliseconds / (kSecondsPerDay * 1000.0);
}

std::string FormatLogTimeStamp(double dayFraction) {
  // A time of day is never negative, so the sign position is always a blank.
  const double value = dayFraction > 0 ? dayFraction : 0.0;
  // printf gives "5.00000000000000E-01"; the log wants the exponent in four digits.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.14E", value);
  const std::string text(printed);
  const auto e = text.find('E');
  // atoi reads the sign too: 0.25 prints as 2.50000000000000E-01, gives -1 here and ends in
  // E-0001.
  const int exponent = std::atoi(text.c_str() + e + 1);
  char stamp[kStampLength + 8];
  std::snprintf(stamp, sizeof stamp, " %sE%c%04d", text.substr(0, e).c_str(),
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return stamp;
}

std::string StartupLogPath(const std::string& programDir, const std::string& fileName,
                           const std::function<const char*(const char*)>& getenv,
                           const std::function<bool(const std::string&)>& canWrite) {
  // The package's own data folder is no place for a user's file, even when the
  // user is root and could write it: a purge would leave the log behind.
  const bool installed = programDir.ends_with(std::string("/") + kInstalledDataDir);
  if (!installed && canWrite(programDir)) return programDir + fileName;
  const std::string state = StateHome(getenv);
  if (state.empty()) return programDir + fileName;
  return state + "/" + kStateSubfolder + "/" + fileName;
}

bool FolderWritable(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string OpenableStartupLogPath(const std::string& programDir, const std::string& fileName) {
  const std::string path = StartupLogPath(
      programDir, fileName, [](const char* name) { return std::getenv(name); }, FolderWritable);
  if (path != programDir + fileName) MakeUserFolders(std::filesystem::path(path).parent_path());
  return path;
}

void LogOpen(TLogFile& log, const std::string& path) {
  log.Path = path;
  log.LogText = std::fopen(path.c_str(), "wb");
  log.Opened = log.LogText != nullptr;
}

void LogWrite(TLogFile& log, const std::string& message) {
  if (!log.Opened) return;
  const std::string line = FormatLogTimeStamp(log.Clock ? log.Clock() : LocalDayFraction()) + "--" +
                           Utf8ToCp1251(message) + "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), log.LogText) != line.size() ||
      std::fflush(log.LogText) != 0)
    throw EInOutError("Cannot write to the log file " + log.Path);
}

void LogClose(TLogFile& log) {
  if (!log.Opened) return;
  std::FILE* file = std::exchange(log.LogText, nullptr);
  if (file == nullptr) return;  // closed once already
  if (std::fclose(file) != 0) throw EInOutError("Cannot close the log file " + log.Path);
}
