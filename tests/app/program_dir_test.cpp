/*
 * Checks how the data folder is worked out from the executable's path. ProgramDirOf is tested on
 * the path text alone, ProgramDirFor also asks a callback which folders exist, so no layout has to
 * be built on disk, and ComputeProgramDir runs on this test's own executable. Each expected folder
 * ends in a slash.
 */
#include "platform/program_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Case {
  const char* name;
  const char* executable;
  const char* programDir;
};

class ProgramDirTest : public testing::TestWithParam<Case> {};

// The file name and its folder are cut off and the slash before them stays. Where there is nothing
// left to cut, the root remains "/" and a bare name gives "./".
TEST_P(ProgramDirTest, IsTheParentOfTheExecutablesFolder) {
  EXPECT_EQ(ProgramDirOf(GetParam().executable), GetParam().programDir);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramDirTest,
                         testing::Values(Case{"BuildFolder", "/a/b/bin/editor", "/a/b/"},
                                         Case{"FolderBelowRoot", "/bin/editor", "/"},
                                         Case{"ExecutableInRoot", "/editor", "/"},
                                         Case{"SpacesAndCyrillic",
                                              "/home/д и/Редактор/bin/tarvelon-editor",
                                              "/home/д и/Редактор/"},
                                         Case{"BareName", "editor", "./"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which data folder an executable reads, given the folders that exist around it.
struct LayoutCase {
  const char* name;
  const char* executable;
  // Compared as exact text, so entries are spelled as ProgramDirFor asks for them: qirel_resurs
  // without a closing slash, the share folder with one.
  std::set<std::string> folders;
  const char* programDir;
};

class ProgramDirLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramDirLayoutTest, FindsTheData) {
  const std::set<std::string>& folders = GetParam().folders;
  EXPECT_EQ(ProgramDirFor(GetParam().executable,
                          [&](const std::string& path) { return folders.count(path) > 0; }),
            GetParam().programDir);
}

// The folder beside bin is tried first, then share, and with neither the first is the answer.
// Under the root the joined path must not start with two slashes, or the lookup would miss it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ProgramDirLayoutTest,
    testing::Values(LayoutCase{"BuildFolder",
                               "/w/build/bin/tarvelon-editor",
                               {"/w/build/qirel_resurs"},
                               "/w/build/"},
                    LayoutCase{"Installed",
                               "/usr/local/bin/tarvelon-editor",
                               {"/usr/local/share/tarvelon-editor/"},
                               "/usr/local/share/tarvelon-editor/"},
                    // A copy laid out like the build folder wins over an install under it.
                    LayoutCase{"BesideAndInstalled",
                               "/opt/t/bin/tarvelon-editor",
                               {"/opt/t/qirel_resurs", "/opt/t/share/tarvelon-editor/"},
                               "/opt/t/"},
                    // Start-up then names the missing files where a build keeps them.
                    LayoutCase{"Neither", "/opt/t/bin/tarvelon-editor", {}, "/opt/t/"},
                    LayoutCase{"InstalledUnderRoot",
                               "/bin/tarvelon-editor",
                               {"/share/tarvelon-editor/"},
                               "/share/tarvelon-editor/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramDir, OfThisTestExecutableEndsInOneSlash) {
  const std::string dir = ComputeProgramDir();
  // Stops the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // A search limited to position 0 gives 0 only when dir is a prefix of the path.
  EXPECT_EQ(ExecutablePath().rfind(dir, 0), 0u) << "the executable lies below " << dir;
}

}  // namespace
