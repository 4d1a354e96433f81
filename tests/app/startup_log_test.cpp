/*
 * Checks the start-up log from the time stamp text to the finished file. LogFileTest supplies a
 * log with a fixed clock and a fresh folder, and the fixtures for the state folder and the input
 * step build on it. The choice of folder is checked twice: StartupLogPath gets its environment and
 * write check as arguments, while OpenableStartupLogPath runs against the real environment and
 * disk. Environment variables belong to the whole process, so the fixtures that change one put it
 * back in TearDown. The input step runs last, with its log read back and decoded by LogMessages.
 */
#include "app/startup_log.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/input.h"
#include "platform/cp1251.h"
#include "platform/x11_input.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// dayFraction is the part of the day gone by since midnight, so 18:00 is 18 / 24 = 0.75.
struct StampCase {
  const char* name;
  double dayFraction;
  const char* stamp;
};

class LogTimeStampTest : public testing::TestWithParam<StampCase> {};

TEST_P(LogTimeStampTest, IsTwentyThreeCharactersOfScientificNotation) {
  const std::string stamp = FormatLogTimeStamp(GetParam().dayFraction);
  EXPECT_EQ(stamp, GetParam().stamp);
  // The width is a leading space, one digit, the point, 14 decimals, E, a sign and four exponent
  // digits: 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23. LogMessages cuts lines at a fixed column and relies
  // on it.
  EXPECT_EQ(stamp.size(), 23u);
}

INSTANTIATE_TEST_SUITE_P(
    Times, LogTimeStampTest,
    testing::Values(StampCase{"Noon", 0.5, " 5.00000000000000E-0001"},
                    StampCase{"SixInTheEvening", 0.75, " 7.50000000000000E-0001"},
                    StampCase{"Midnight", 0.0, " 0.00000000000000E+0000"},
                    // 00:00:00.001: the smallest step, exponent below -1
                    StampCase{"OneMillisecond", 1.0 / 86400000.0, " 1.15740740740741E-0008"},
                    // 23:59:59.999 rounds at 15 significant digits
                    StampCase{"LastMillisecond", 1.0 - 1.0 / 86400000.0,
                              " 9.99999988425926E-0001"}),
    [](const auto& info) { return std::string(info.param.name); });

// Returns the file unconverted, so that CR LF and CP1251 bytes can be compared exactly. A file
// that cannot be opened gives an empty string, which then fails the caller's comparison.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A log in a fresh folder, stamped at a fixed time of day.
class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Half a day makes each line start with the same known stamp, so whole lines can be compared.
    log_.Clock = [] { return 0.5; };
  }
  // Runs after tests that have already closed the log, and after ones where it never opened, so
  // LogClose has to accept both.
  void TearDown() override { LogClose(log_); }
  TLogFile log_;
  // Members are initialised in the order they are declared: temp_ must come before folder_, and
  // folder_ before path_.
  const TempFolder temp_;
  const fs::path folder_ = temp_.path();
  const fs::path path_ = folder_ / "Log_File.txt";
};

TEST_F(LogFileTest, LineIsStampHyphensCp1251MessageAndCrLf) {
  LogOpen(log_, path_.string());
  ASSERT_TRUE(log_.Opened);
  LogWrite(log_, logtext::kImageLibraryOk);
  LogClose(log_);
  // "иницилизация Davil ОК" in CP1251: Cyrillic О and К are 0xCE 0xCA.
  const std::string expected =
      " 5.00000000000000E-0001--"
      "\xE8\xED\xE8\xF6\xE8\xEB\xE8\xE7\xE0\xF6\xE8\xFF Davil \xCE\xCA\r\n";
  EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(LogFileTest, OpeningEmptiesAPreviousLog) {
  // The temporary stream is destroyed at the end of this statement, so the old text is in the file
  // before LogOpen runs.
  std::ofstream(path_) << "old start-up\r\n";
  LogOpen(log_, path_.string());
  LogWrite(log_, logtext::kOggFalse);
  LogClose(log_);
  EXPECT_EQ(ReadBytes(path_),
            " 5.00000000000000E-0001--" + Utf8ToCp1251(logtext::kOggFalse) + "\r\n");
}

TEST_F(LogFileTest, AFileThatCannotBeCreatedIsSilentlySkipped) {
  // The parent folder is missing, so the file cannot be created. The log stays unopened, and
  // writing and closing then do nothing instead of throwing.
  LogOpen(log_, (folder_ / "no such folder" / "Log_File.txt").string());
  EXPECT_FALSE(log_.Opened);
  EXPECT_NO_THROW(LogWrite(log_, logtext::kKeyboardOk));
  EXPECT_NO_THROW(LogClose(log_));
}

TEST_F(LogFileTest, AFailedWriteRaisesAnInputOutputError) {
  // On Linux this device opens normally but refuses each write as if the disk were full. That
  // separates the two failures: a failed open is silent, a failed write throws from LogWrite
  // itself.
  LogOpen(log_, "/dev/full");
  ASSERT_TRUE(log_.Opened);
  EXPECT_THROW(LogWrite(log_, logtext::kMouseOk), EInOutError);
}

// Where the log goes, for a program folder (a build folder or an installed
// data folder) that can or cannot be written and the user's environment.
constexpr const char* kInstalled = "/usr/share/tarvelon-editor/";
constexpr const char* kBuildFolder = "/home/u/src/build/";

struct LogPathCase {
  const char* name;
  const char* programDir;
  bool programDirWritable;
  // A name missing from the map is an unset variable; a name with an empty value is one that is
  // set but empty.
  std::map<std::string, std::string> environment;
  const char* path;
};

class StartupLogPathTest : public testing::TestWithParam<LogPathCase> {};

TEST_P(StartupLogPathTest, IsProgramDirOrTheUsersStateFolder) {
  const LogPathCase& c = GetParam();
  // Hides the C library function inside this test. The returned pointer refers to the case's own
  // map, which outlives the call.
  const auto getenv = [&c](const char* name) -> const char* {
    const auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  };
  const auto canWrite = [&c](const std::string& folder) {
    // Also holds StartupLogPath to asking about the program folder and no other, with its trailing
    // slash kept.
    EXPECT_EQ(folder, c.programDir);
    return c.programDirWritable;
  };
  EXPECT_EQ(StartupLogPath(c.programDir, "Log_File.txt", getenv, canWrite), c.path);
}

// A writable program folder wins only outside the installed location. Otherwise an absolute
// XDG_STATE_HOME comes first, then .local/state under HOME, and with neither the program folder is
// named even though it cannot be written.
INSTANTIATE_TEST_SUITE_P(
    Folders, StartupLogPathTest,
    testing::Values(
        LogPathCase{"WritableBuildFolder",
                    kBuildFolder,
                    true,
                    {{"HOME", "/home/u"}, {"XDG_STATE_HOME", "/home/u/state"}},
                    "/home/u/src/build/Log_File.txt"},
        LogPathCase{"ReadOnlyBuildFolder",
                    kBuildFolder,
                    false,
                    {{"HOME", "/home/u"}},
                    "/home/u/.local/state/tarvelon-editor/Log_File.txt"},
        // Root may write the package's folder; its files are not root's.
        LogPathCase{"InstalledFolderWritable",
                    kInstalled,
                    true,
                    {{"HOME", "/root"}},
                    "/root/.local/state/tarvelon-editor/Log_File.txt"},
        LogPathCase{"StateHomeSet",
                    kInstalled,
                    false,
                    {{"HOME", "/home/u"}, {"XDG_STATE_HOME", "/home/u/state"}},
                    "/home/u/state/tarvelon-editor/Log_File.txt"},
        LogPathCase{"StateHomeDefault",
                    kInstalled,
                    false,
                    {{"HOME", "/home/u"}},
                    "/home/u/.local/state/tarvelon-editor/Log_File.txt"},
        LogPathCase{"StateHomeEmpty",
                    kInstalled,
                    false,
                    {{"HOME", "/home/u"}, {"XDG_STATE_HOME", ""}},
                    "/home/u/.local/state/tarvelon-editor/Log_File.txt"},
        // The base directory rules: a relative path is no state folder.
        LogPathCase{"StateHomeRelative",
                    kInstalled,
                    false,
                    {{"HOME", "/home/u"}, {"XDG_STATE_HOME", "state"}},
                    "/home/u/.local/state/tarvelon-editor/Log_File.txt"},
        LogPathCase{
            "NoHomeAtAll", kInstalled, false, {}, "/usr/share/tarvelon-editor/Log_File.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderWritableTest, IsTrueForATemporaryFolderAndFalseForAMissingOne) {
  const TempFolder temp;
  EXPECT_TRUE(FolderWritable(temp.path()));
  EXPECT_FALSE(FolderWritable(temp / "missing"));
}

// The real environment: the log of a copy whose program folder cannot be written.
class StateFolderLogTest : public LogFileTest {
 protected:
  void SetUp() override {
    LogFileTest::SetUp();
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* saved = getenv("XDG_STATE_HOME")) saved_ = saved;
    // This folder does not exist yet, so the tests can tell whether it gets created.
    setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
  }
  void TearDown() override {
    // saved_ stays empty when the variable was not set, and it is then removed rather than left
    // with an empty value.
    if (saved_.empty())
      unsetenv("XDG_STATE_HOME");
    else
      setenv("XDG_STATE_HOME", saved_.c_str(), 1);
    LogFileTest::TearDown();
  }
  std::string saved_;
};

TEST_F(StateFolderLogTest, AnUnwritableProgramDirLogsToANewPrivateStateFolder) {
  // A folder that does not exist cannot be written, by root either.
  const std::string programDir = (folder_ / "read-only" / "").string();
  const std::string path = OpenableStartupLogPath(programDir, "Log_File.txt");
  EXPECT_EQ(path, (folder_ / "state" / "tarvelon-editor" / "Log_File.txt").string());
  LogOpen(log_, path);
  ASSERT_TRUE(log_.Opened);
  LogWrite(log_, logtext::kSoundOk);
  LogClose(log_);
  EXPECT_EQ(ReadBytes(path),
            " 5.00000000000000E-0001--" + Utf8ToCp1251(logtext::kSoundOk) + "\r\n");
  // Both levels are new, so the parent must be private too. Folders made with mode 0777 under the
  // common umask 022 would come out as 0755 and fail here.
  for (const fs::path& made : {folder_ / "state", folder_ / "state" / "tarvelon-editor"}) {
    struct stat info {};
    ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
}

TEST_F(StateFolderLogTest, AWritableProgramDirKeepsTheLogAndMakesNoStateFolder) {
  const std::string programDir = folder_.string() + "/";
  EXPECT_EQ(OpenableStartupLogPath(programDir, "Log_File.txt"), path_.string());
  // Merely working out the path must not leave an unused state folder behind.
  EXPECT_FALSE(fs::exists(folder_ / "state"));
}

std::vector<std::string> LogMessages(const fs::path& path) {
  std::vector<std::string> messages;
  std::istringstream lines(ReadBytes(path));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.back(), '\r');
    // Skips the 23-character stamp and two hyphens, 25 bytes, and drops the final CR that getline
    // leaves. A 31-byte line gives substr(25, 5), its five message bytes. Lines must be at least
    // 26 bytes long.
    messages.push_back(Cp1251ToUtf8(line.substr(25, line.size() - 26)));
  }
  return messages;
}

// The input step on the real display, and without one (a failing keyboard and mouse).
struct InputCase {
  const char* name;
  bool withDisplay;
  std::vector<std::string> lines;
};

// LogFileTest is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class InputStepLogTest : public LogFileTest, public testing::WithParamInterface<InputCase> {
 protected:
  void TearDown() override {
    // savedDisplay_ is filled only when the test removed DISPLAY; later tests in this process need
    // it back.
    if (!savedDisplay_.empty()) setenv("DISPLAY", savedDisplay_.c_str(), 1);
    LogFileTest::TearDown();
  }
  std::string savedDisplay_;
};

TEST_P(InputStepLogTest, WritesKeyboardMouseAndStepLinesInOrder) {
  const char* display = getenv("DISPLAY");
  if (GetParam().withDisplay && display == nullptr) GTEST_SKIP() << "needs an X display";
  if (!GetParam().withDisplay && display != nullptr) {
    savedDisplay_ = display;
    unsetenv("DISPLAY");
  }
  AppState app;
  // StartInputDevices writes to the application's own log, so the fixed clock is copied there and
  // log_ itself stays unopened.
  app.LogFile.Clock = log_.Clock;
  LogOpen(app.LogFile, path_.string());
  StartInputDevices(app);
  LogClose(app.LogFile);
  EXPECT_EQ(LogMessages(path_), GetParam().lines);
  EXPECT_EQ(app.Input.KeyboardDevice != nullptr, GetParam().withDisplay);
  // Equal ticks make the first frame measure its time from this step.
  EXPECT_EQ(app.CurrentTick, app.PreviousTick);
  EXPECT_NE(app.CurrentTick, 0u) << "the tick is read at the input step";
}

// Without a display both devices log their failure lines, yet the step still runs to its end and
// writes the same closing line.
INSTANTIATE_TEST_SUITE_P(Devices, InputStepLogTest,
                         testing::Values(InputCase{"Display",
                                                   true,
                                                   {logtext::kKeyboardOk, logtext::kMouseOk,
                                                    logtext::kInputStepOk}},
                                         InputCase{"NoDisplay",
                                                   false,
                                                   {logtext::kKeyboardFalse, logtext::kMouseFalse,
                                                    logtext::kInputStepOk}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
