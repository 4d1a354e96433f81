#include "platform/folder_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + (e.isDirectory ? "/" : ""));
  return names;
}

class FolderScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarvelon_scan_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub.jpg");
    for (const char* name : {"z.jpg", "b.JPG", "a.jpeg", "c.png", "photo.jpg.txt"})
      std::ofstream(dir_ / name) << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

struct ScanCase {
  const char* pattern;
  std::vector<std::string> expected;
};

TEST_F(FolderScanTest, MatchesCaseInsensitivelySortedByNameWithFoldersMarked) {
  const ScanCase cases[] = {
      {"*.jpg", {"b.JPG", "sub.jpg/", "z.jpg"}},
      {"*.png", {"c.png"}},
      {"*", {"a.jpeg", "b.JPG", "c.png", "photo.jpg.txt", "sub.jpg/", "z.jpg"}},
      {"*.gif", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Names(ListFolder(dir_.string(), c.pattern)), c.expected);
    EXPECT_EQ(Names(ListFolder(dir_.string() + "/", c.pattern)), c.expected);
  }
}

TEST_F(FolderScanTest, MissingFolderIsEmpty) {
  EXPECT_TRUE(ListFolder((dir_ / "missing").string(), "*").empty());
}
}  // namespace
