/*
 * Checks ListFolder against a small real directory that the fixture fills before each test. Names
 * flattens the entries to strings, adding a slash to folders, so one comparison covers name, order
 * and kind.
 */
#include "platform/folder_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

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
    // A folder whose name fits *.jpg shows that matching folders are listed too; photo.jpg.txt
    // below shows that the pattern must fit the whole name.
    fs::create_directories(dir_ / "sub.jpg");
    for (const char* name : {"z.jpg", "b.JPG", "a.jpeg", "c.png", "photo.jpg.txt"})
      std::ofstream(dir_ / name) << "x";
  }
  // Must stay declared before dir_, whose initialiser reads its path.
  const TempFolder temp_;
  const fs::path dir_ = temp_.path();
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
