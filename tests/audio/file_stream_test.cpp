/*
 * Checks TFileStream and FileExists against a real ten-byte file, a missing name and a folder.
 * Reads are tried before, across, at and past the end, with the position checked after each.
 * Counts of the process's open descriptors, taken before and after, show whether a handle was left
 * behind.
 */
#include "audio/file_stream.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "audio_test_support.h"

namespace {

// The count includes the dot entries and the descriptor opendir itself uses, so it means something
// only as a difference between two calls.
int OpenHandleCount() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (dir && readdir(dir)) ++count;
  if (dir) closedir(dir);
  return count;
}

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(path_, TBytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
  }
  TempFolder dir_;
  // Built from dir_, which therefore has to be declared first.
  std::string path_ = dir_ / "ten.bin";
};

TEST_F(FileStreamTest, OpenFileReportsSizeAndPosition) {
  TFileStream stream(path_);
  ASSERT_TRUE(stream.IsOpen());
  EXPECT_EQ(stream.Size(), 10);
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(stream.Seek(7), 7);
  EXPECT_EQ(stream.Position(), 7);
}

struct ReadCase {
  const char* name;
  int32_t seekTo;
  int32_t count;
  std::string expected;
};

class FileStreamReadTest : public FileStreamTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(FileStreamReadTest, ReadGivesTheBytesUpToTheEnd) {
  const ReadCase& c = GetParam();
  TFileStream stream(path_);
  stream.Seek(c.seekTo);
  std::string got(16, '\0');
  const int32_t read = stream.Read(got.data(), c.count);
  // A negative result would turn into a huge size in resize, so it is treated as nothing read.
  got.resize(read > 0 ? read : 0);
  EXPECT_EQ(got, c.expected);
  // Seeking past the end is kept as it is: after Seek(12) and an empty read the position is still
  // 12.
  EXPECT_EQ(stream.Position(), c.seekTo + read);
}

INSTANTIATE_TEST_SUITE_P(Reads, FileStreamReadTest,
                         ::testing::Values(ReadCase{"FromStart", 0, 4, "0123"},
                                           ReadCase{"AcrossTheEnd", 8, 4, "89"},
                                           ReadCase{"AtTheEnd", 10, 4, ""},
                                           ReadCase{"AfterTheEnd", 12, 4, ""},
                                           ReadCase{"NothingAsked", 3, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NotAFileCase {
  const char* name;
  // A function, because the folder's path is known only once the test has created it.
  std::string (*path)(const TempFolder&);
};

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(NotAFileTest, StreamIsClosedAndNothingExists) {
  TempFolder dir;
  const std::string path = GetParam().path(dir);
  // Linux lets a folder be opened for reading, so a stream that rejects one must also close the
  // descriptor; the inner scope ends before the second count.
  const int handlesBefore = OpenHandleCount();
  {
    TFileStream stream(path);
    EXPECT_FALSE(stream.IsOpen());
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_EQ(stream.Size(), 0);
  }
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(OpenHandleCount(), handlesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NotAFileTest,
    ::testing::Values(NotAFileCase{"MissingFile", [](const TempFolder& d) { return d / "none"; }},
                      NotAFileCase{"Folder", [](const TempFolder& d) { return d / "."; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStreamTest, FileExistsLeavesNoHandleOpen) {
  const int handlesBefore = OpenHandleCount();
  EXPECT_TRUE(FileExists(path_));
  EXPECT_EQ(OpenHandleCount(), handlesBefore);
}

}  // namespace
