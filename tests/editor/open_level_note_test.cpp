// The note of a level open in an editor, between real processes: another
// editor sees who has it, under any spelling of its path, and a note whose
// editor was killed counts for nothing.
#include "editor/open_level_note.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

// An editor in a child process with `path` open, until it is told to close or
// killed.
class OtherEditor {
 public:
  // The child takes the note and writes one byte to `ready`. The parent waits for that byte, so
  // once the constructor returns the note is held and no test has to sleep. `close_` never carries
  // data: the child blocks reading it until the parent closes its end, then lets go and leaves
  // through `_exit`, which skips the test program's own teardown.
  OtherEditor(const std::string& folder, const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(close_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(close_[1]);
      OpenLevelNote note(folder);
      note.Hold(path);
      char byte = 1;
      (void)::write(ready[1], &byte, 1);
      (void)::read(close_[0], &byte, 1);
      note.Hold({});
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(close_[0]);
    char byte;
    (void)::read(ready[0], &byte, 1);
    ::close(ready[0]);
  }
  ~OtherEditor() { Close(); }
  pid_t pid() const { return pid_; }
  void Close() {
    // `Close` runs again from the destructor after an explicit `Close` or `Kill`; the zeroed
    // `pid_` makes that second run do nothing.
    if (pid_ <= 0) return;
    ::close(close_[1]);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  // The signal goes first, while the child still blocks on its pipe, so it never reaches
  // `Hold({})`. `Close` then reaps it; an unreaped child would keep its process number in use.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Close();
  }

 private:
  pid_t pid_ = 0;
  int close_[2] = {-1, -1};
};

class OpenLevelNoteTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(levels_ / "sub");
    WriteFile(level_, {0});
    WriteFile(levels_ / "other.map", {0});
    std::filesystem::create_symlink(level_, levels_ / "link.map");
  }
  // `level_` is built from `levels_`, so the folders must stay declared above it.
  TempFolder recovery_, levels_;
  const std::string level_ = levels_ / "level.map";
};

TEST_F(OpenLevelNoteTest, AnotherEditorSeesWhoHasTheLevelUnderAnySpelling) {
  OtherEditor other(recovery_.path(), level_);
  OpenLevelNote mine(recovery_.path());
  for (const std::string& spelling :
       {level_, levels_ / "sub/../level.map", levels_ / "link.map", levels_ / "./level.map"}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(mine.HolderElsewhere(spelling), other.pid());
  }
  EXPECT_EQ(mine.HolderElsewhere(levels_ / "other.map"), std::nullopt);
  // The four names are those `SetUp` made: sub, level.map, other.map and link.map.
  EXPECT_EQ(levels_.Names().size(), 4u) << "nothing beside the levels";

  // Opened anyway: the note stays the first editor's.
  mine.Hold(level_);
  OpenLevelNote third(recovery_.path());
  EXPECT_EQ(third.HolderElsewhere(level_), other.pid());

  other.Close();
  EXPECT_EQ(third.HolderElsewhere(level_), std::nullopt) << "a closed editor's note goes";
}

TEST_F(OpenLevelNoteTest, AKilledEditorsNoteCountsForNothing) {
  OtherEditor killed(recovery_.path(), level_);
  // Kept beforehand, because `Kill` sets the stored pid back to 0.
  const pid_t gone = killed.pid();
  killed.Kill();
  OpenLevelNote mine(recovery_.path());
  EXPECT_EQ(mine.HolderElsewhere(level_), std::nullopt) << "process " << gone << " is gone";
  mine.Hold(level_);
  OpenLevelNote next(recovery_.path());
  EXPECT_EQ(next.HolderElsewhere(level_), int64_t(::getpid()));
}

TEST_F(OpenLevelNoteTest, AnEditorLetsGoOfTheLevelItLeaves) {
  OpenLevelNote mine(recovery_.path());
  mine.Hold(level_);
  // "Its own" means this note object, not this process: `next` below runs in the same process and
  // does see the holder.
  EXPECT_EQ(mine.HolderElsewhere(level_), std::nullopt) << "its own note";
  mine.Hold(levels_ / "other.map");
  OpenLevelNote next(recovery_.path());
  EXPECT_EQ(next.HolderElsewhere(level_), std::nullopt);
  EXPECT_EQ(next.HolderElsewhere(levels_ / "other.map"), int64_t(::getpid()));
  mine.Hold({});
  EXPECT_TRUE(std::filesystem::is_empty(recovery_.path()));
}

}  // namespace
