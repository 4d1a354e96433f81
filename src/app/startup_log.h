// The start-up log: one line per engine module saying whether it came up, so a
// failed module can be named after the editor started (or did not). Written
// only while start-up brings those modules up: opened after the configuration
// file, closed once the font is made.
#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

// An input/output failure that ends the step it happened in (config file, log write).
struct EInOutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TLogFile {
  bool Opened = false;
  std::FILE* LogText = nullptr;
  std::string Path;  // for the message of a failed write
};

extern TLogFile LogFile;

// Creates or empties the file; any failure leaves Opened false and raises nothing.
void LogOpen(const std::string& path);
// When open: appends "<23-char time stamp>--<CP1251 bytes of message>\r\n".
// message is UTF-8. A failed write raises EInOutError. When not open: nothing.
void LogWrite(const std::string& message);
// When open: closes the file (a failed close raises EInOutError). Opened keeps its value.
void LogClose();

// The local time of day as a fraction of a day, 0 up to but not including 1.
double LocalDayFraction();
// Replaces the clock LogWrite stamps lines with; an empty function restores the local time.
void SetLogClock(std::function<double()> dayFraction);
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
