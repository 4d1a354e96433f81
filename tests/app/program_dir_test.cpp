#include "platform/program_dir.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  const char* executable;
  const char* programDir;
};

class ProgramDirTest : public testing::TestWithParam<Case> {};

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

TEST(ProgramDir, OfThisTestExecutableEndsInOneSlash) {
  const std::string dir = ComputeProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(ExecutablePath().rfind(dir, 0), 0u) << "the executable lies below " << dir;
}

}  // namespace
