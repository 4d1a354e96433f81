/*
 * Stamps messages with the time of day and appends them to the one file held in the global
 * LogFile. LogWrite and LogClose act only after LogOpen has succeeded. LogWrite takes the fraction
 * of a day from the injected clock, or else from LocalDayFraction, and FormatLogTimeStamp turns it
 * into the fixed-width prefix.
 */
#include "app/startup_log.h"

#include <time.h>

#include <cstdlib>
#include <utility>

#include "platform/cp1251.h"

TLogFile LogFile;

namespace {

// Built on first use, so the clock can be set even during static initialisation.
std::function<double()>& InjectedClock() {
  static std::function<double()> clock;
  return clock;
}

constexpr double kSecondsPerDay = 86400.0;
constexpr int kStampLength = 23;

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

void SetLogClock(std::function<double()> dayFraction) { InjectedClock() = std::move(dayFraction); }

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

void LogOpen(const std::string& path) {
  LogFile.Path = path;
  LogFile.LogText = std::fopen(path.c_str(), "wb");
  LogFile.Opened = LogFile.LogText != nullptr;
}

void LogWrite(const std::string& message) {
  if (!LogFile.Opened) return;
  const auto& clock = InjectedClock();
  const std::string line = FormatLogTimeStamp(clock ? clock() : LocalDayFraction()) + "--" +
                           Utf8ToCp1251(message) + "\r\n";
  // Flushed line by line, so the lines before a crash in a later step have already left the
  // program's buffer.
  if (std::fwrite(line.data(), 1, line.size(), LogFile.LogText) != line.size() ||
      std::fflush(LogFile.LogText) != 0)
    throw EInOutError("Cannot write to the log file " + LogFile.Path);
}

void LogClose() {
  if (!LogFile.Opened) return;
  // The pointer is cleared before the close, so even a failed close is not tried twice.
  std::FILE* file = std::exchange(LogFile.LogText, nullptr);
  if (file == nullptr) return;  // closed once already
  if (std::fclose(file) != 0) throw EInOutError("Cannot close the log file " + LogFile.Path);
}
