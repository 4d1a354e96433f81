// The start-up log: one line per engine module saying whether it came up, so a
// failed module can be named after the editor started (or did not). Written
// only while start-up brings those modules up: opened after the configuration
// file, closed once the font is made. It lives in ProgramDir, or, where that
// cannot be written (an installed copy), in the user's state folder.
#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

// An input/output failure that ends the step it happened in (config file, log write).
struct EInOutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One log; the application owns it (AppState::LogFile) and start-up writes it.
struct TLogFile {
  bool Opened = false;
  std::FILE* LogText = nullptr;
  std::string Path;  // for the message of a failed write
  // The time of day lines are stamped with, as a fraction of a day; empty: the local time.
  std::function<double()> Clock;
};

// The state folder's subfolder that takes the log of an installed copy.
inline constexpr const char* kStateSubfolder = "tarvelon-editor";

// Where start-up writes the log named fileName: in programDir (which ends in '/')
// when canWrite says that folder can be written and it is no installed data
// folder (share/tarvelon-editor/); else in
// $XDG_STATE_HOME/tarvelon-editor/, where XDG_STATE_HOME defaults to
// $HOME/.local/state (a relative XDG_STATE_HOME counts as unset). With neither
// variable usable, programDir still (its open fails, and no log is kept, as for
// any other log that cannot be created). getenv gives nullptr for an unset name.
std::string StartupLogPath(const std::string& programDir, const std::string& fileName,
                           const std::function<const char*(const char*)>& getenv,
                           const std::function<bool(const std::string&)>& canWrite);
// Whether the running user may create files in folder (a missing folder cannot).
bool FolderWritable(const std::string& folder);
// StartupLogPath on the real environment and folders; creates the state folder
// when the log goes there (a failure shows as a log that does not open).
std::string OpenableStartupLogPath(const std::string& programDir, const std::string& fileName);

// Creates or empties the file; any failure leaves Opened false and raises nothing.
void LogOpen(TLogFile& log, const std::string& path);
// When open: appends "<23-char time stamp>--<CP1251 bytes of message>\r\n".
// message is UTF-8. A failed write raises EInOutError. When not open: nothing.
void LogWrite(TLogFile& log, const std::string& message);
// When open: closes the file (a failed close raises EInOutError). Opened keeps its value.
void LogClose(TLogFile& log);

// The local time of day as a fraction of a day, 0 up to but not including 1.
double LocalDayFraction();
// " 5.00000000000000E-0001" for 0.5: a blank sign, 15 significant digits, a
// signed four-digit exponent; always 23 characters.
std::string FormatLogTimeStamp(double dayFraction);

// The texts start-up writes, in step order. The success texts end in the
// Cyrillic letters О and К; "иницилизация  " has two blanks.
namespace logtext {
inline constexpr const char* kImageLibraryOk = "иницилизация Davil ОК";
inline constexpr const char* kImageLibraryFalse = "иницилизация Davil False";
inline constexpr const char* kKeyboardOk = "иницилизация Клавиатуры ОК";
inline constexpr const char* kKeyboardFalse = "иницилизация Клавиатуры False";
inline constexpr const char* kMouseOk = "иницилизация Мыши ОК";
inline constexpr const char* kMouseFalse = "иницилизация Мыши False";
inline constexpr const char* kInputStepOk = "иницилизация  ОК";
inline constexpr const char* kInputStepFalse = "иницилизация  False";
inline constexpr const char* kSoundOk = "Движок звука иницилизирован ОК";
inline constexpr const char* kSoundFalse = "Движок звука иницилизирован False";
inline constexpr const char* kOggOk = "Движок ogg иницилизирован ОК";
inline constexpr const char* kOggFalse = "Движок ogg иницилизирован False";
}  // namespace logtext
