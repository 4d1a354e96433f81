// The file watch on real files: changes by other programs, however they write,
// are seen once each; the editor's own saves and a mere touch are not changes.
#include "editor/level_file_watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <functional>

#include "mapfile/map_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kQuiet{50};
// Long enough for the notifications and the quiet time to have passed.
constexpr int kSettleMs = 400;

const std::vector<uint8_t> kOwnVersion = {1, 2, 3, 4};
const std::vector<uint8_t> kOtherVersion = {9, 9, 9, 9};

struct Case {
  const char* name;
  std::function<void(const std::string& path)> change;
  bool changed;  // a new version for the editor
};

class LevelFileWatchTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    path_ = temp_ / "level.map";
    ASSERT_TRUE(WriteFileAtomically(path_, kOwnVersion).ok());
    watch_.SetQuietTime(kQuiet);
    watch_.Watch(path_);
  }
  TempFolder temp_;
  std::string path_;
  LevelFileWatch watch_;
};

TEST_P(LevelFileWatchTest, SeesOtherProgramsVersionsOnce) {
  QSignalSpy changed(&watch_, &LevelFileWatch::changedOutside);
  QTest::qWait(10);  // the watches are in place
  GetParam().change(path_);
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), GetParam().changed ? 1 : 0);
  EXPECT_EQ(watch_.ChangedOnDisk(), GetParam().changed);

  // Later versions are seen as well: the watch survives a replaced inode.
  ASSERT_TRUE(WriteFileAtomically(path_, std::vector<uint8_t>{7, 7}).ok());
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), GetParam().changed ? 2 : 1);
  std::ofstream(path_, std::ios::app) << "x";
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), GetParam().changed ? 3 : 2);
}

void Touch(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  const utimbuf later{info.st_atime + 10, info.st_mtime + 10};
  ::utime(path.c_str(), &later);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LevelFileWatchTest,
    testing::Values(
        Case{"ReplacedByARename",
             [](const std::string& p) { ASSERT_TRUE(WriteFileAtomically(p, kOtherVersion).ok()); },
             true},
        Case{"RewrittenInPlaceInSteps",
             [](const std::string& p) {
               std::ofstream out(p, std::ios::binary | std::ios::trunc);
               out.write("\x09\x09", 2).flush();
               QTest::qWait(10);
               out.write("\x09\x09", 2);
             },
             true},
        Case{"TouchedOnly", Touch, false},
        Case{"SameBytesWrittenAgain",
             [](const std::string& p) { ASSERT_TRUE(WriteFileAtomically(p, kOwnVersion).ok()); },
             false},
        Case{"Deleted", [](const std::string& p) { std::filesystem::remove(p); }, false},
        Case{"AnotherFileOfTheFolder",
             [](const std::string& p) { WriteFile(p + ".other", kOtherVersion); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileWatch, OwnSavesAreNoChangeAndKeepingChangesIsRemembered) {
  TempFolder temp;
  const std::string path = temp / "level.map";
  ASSERT_TRUE(WriteFileAtomically(path, kOwnVersion).ok());
  LevelFileWatch watch;
  watch.SetQuietTime(kQuiet);
  watch.Watch(path);
  QSignalSpy changed(&watch, &LevelFileWatch::changedOutside);

  // The editor saves, then takes its file as known before the loop runs again.
  ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>{5, 5, 5}, Backup::KeepPrevious).ok());
  watch.Watch(path);
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(watch.ChangedOnDisk());

  // Changed outside and the designer keeps the level: the next save must ask.
  WriteFile(path, kOtherVersion);
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), 1);
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(watch.ChangedOnDisk());

  // A level never saved, or a closed one, has no file to watch.
  watch.Stop();
  WriteFile(path, kOwnVersion);
  QTest::qWait(kSettleMs);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(watch.ChangedOnDisk());
}

}  // namespace
