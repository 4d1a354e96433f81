// What a killed save leaves behind goes with the next save into that folder,
// and only that: never a live writer's file, never a file of the designer's.
// Names at the longest a folder takes still save, with their backup.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "mapfile/file_io.h"
#include "mapfile/map_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew(5000, 'n');

std::vector<std::string> SortedNames(const TempFolder& folder) {
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  return names;
}

// A process that is gone: its pid is free again (and not soon reused).
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

void AgeBy(const std::string& path, time_t seconds) {
  const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

enum class Writer { Dead, Alive, None };

struct LeftoverCase {
  const char* what;
  std::string name;  // "%" stands for the writer's pid
  Writer writer;
  bool locked;   // a process holds a lock on it
  time_t age;    // seconds since it was last written
  bool removed;  // by the next save into the folder
  // From a folder of the editor's own (the recovery folder), where the older
  // temporaries without a pid go too; as `removed` when left out.
  std::optional<bool> removedFromOwnFolder = {};
};

const LeftoverCase kLeftoverCases[] = {
    {"killed save", ".level.map.tmp-%-Ab3dE9", Writer::Dead, false, 0, true},
    {"killed backup", ".level.map.bak.tmp-%-Ab3dE9", Writer::Dead, false, 0, true},
    {"writer still runs", ".level.map.tmp-%-Ab3dE9", Writer::Alive, false, 3600, false},
    {"locked by a writer elsewhere", ".level.map.tmp-%-Ab3dE9", Writer::Dead, true, 0, false},
    {"old style, long untouched", ".level.map.Ab3dE9", Writer::None, false, 3600, false, true},
    {"old style backup, untouched", ".level.map.bak.Ab3dE9", Writer::None, false, 3600, false,
     true},
    {"a designer's hidden level", ".boss.map.Final1", Writer::None, false, 3600, false, true},
    {"old style, just written", ".level.map.Ab3dE9", Writer::None, false, 0, false},
    {"old style, locked", ".level.map.Ab3dE9", Writer::None, true, 3600, false},
    {"the designer's hidden file", ".config.backup", Writer::None, false, 3600, false},
    {"a hidden level kept under a word", ".level.map.backup", Writer::None, false, 3600, false},
    {"old style recovery sidecar", ".123-456.json.Ab3dE9", Writer::None, false, 3600, false, true},
    {"another program's hidden json", ".settings.json.Ab3dE9", Writer::None, false, 3600, false},
    {"not hidden", "level.map.tmp-%-Ab3dE9", Writer::Dead, false, 3600, false},
    {"marker without a stem", ".tmp-%-Ab3dE9", Writer::Dead, false, 3600, false},
    {"not a pid", ".level.map.tmp-12x4-Ab3dE9", Writer::None, false, 3600, false},
    {"old style of another file", ".notes.txt.Ab3dE9", Writer::None, false, 3600, false},
};

class LeftoverTest : public testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverTest, TheNextSaveRemovesOnlyAKilledWritersFile) {
  const LeftoverCase& c = GetParam();
  TempFolder folder;
  // A live process other than this one: a child waiting to be told to go.
  pid_t alive = 0;
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  if (c.writer == Writer::Alive) {
    alive = ::fork();
    if (alive == 0) {
      char byte;
      ::close(release[1]);
      (void)::read(release[0], &byte, 1);
      ::_exit(0);
    }
  }
  std::string name = c.name;
  if (const size_t mark = name.find('%'); mark != std::string::npos)
    name.replace(mark, 1, std::to_string(c.writer == Writer::Alive ? alive : DeadPid()));
  const std::string leftover = folder / name;
  WriteFile(leftover, kNew);
  AgeBy(leftover, c.age);
  // The lock as another host's writer would hold it: on an open file of its own.
  const int lockFd = ::open(leftover.c_str(), O_RDONLY);
  if (c.locked) {
    ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
  }

  ASSERT_TRUE(WriteFileAtomically(folder / "other.map", kOld).ok());
  EXPECT_EQ(std::filesystem::exists(leftover), !c.removed);
  EXPECT_EQ(folder.Names().size(), c.removed ? 1u : 2u);
  RemoveStaleTemporaries(folder.path(), OldTemporaries::Remove);
  EXPECT_EQ(std::filesystem::exists(leftover), !c.removedFromOwnFolder.value_or(c.removed))
      << "from a folder of the editor's own";

  ::close(lockFd);
  ::close(release[0]);
  ::close(release[1]);
  if (alive > 0) ::waitpid(alive, nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftoverTest, testing::ValuesIn(kLeftoverCases),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A save in a child process, held halfway through writing its file until
// told to go on (or killed).
class HeldSave {
 public:
  HeldSave(const std::string& path) {
    int written[2], goOn[2];
    if (::pipe(written) != 0 || ::pipe(goOn) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(written[0]);
      ::close(goOn[1]);  // so the parent's close is the end of the pipe
      const MapReport report = WriteFileAtomicallyWith(path, [&](int fd) {
        const int error = WriteAll(fd, kNew);
        char byte = 1;
        (void)::write(written[1], &byte, 1);
        (void)::read(goOn[0], &byte, 1);
        return error;
      });
      ::_exit(report.ok() ? 0 : 1);
    }
    ::close(written[1]);
    ::close(goOn[0]);
    char byte;
    (void)::read(written[0], &byte, 1);
    ::close(written[0]);
    goOn_ = goOn[1];
  }
  ~HeldSave() {
    if (pid_ > 0) Finish();
  }
  pid_t pid() const { return pid_; }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Finish();
  }
  // Lets the save go on; true when it succeeded.
  bool Finish() {
    ::close(goOn_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = 0;
  int goOn_ = -1;
};

// A save killed mid-write, for real: its file goes with the next save into the
// folder, and a save running meanwhile in another process keeps its own.
TEST(SaveLeftovers, AKilledSaveIsClearedAndALiveOneIsNot) {
  TempFolder folder;
  WriteFile(folder / "level.map", kOld);
  HeldSave killed(folder / "level.map");
  killed.Kill();
  ASSERT_EQ(folder.Names().size(), 2u) << "the level and the killed save's file";

  HeldSave live(folder / "live.map");
  std::vector<std::string> names = SortedNames(folder);
  ASSERT_EQ(names.size(), 2u) << "the killed save's file is gone";
  const std::string liveTemp = ".live.map.tmp-" + std::to_string(live.pid()) + "-";
  EXPECT_TRUE(names[0].starts_with(liveTemp)) << names[0];

  ASSERT_TRUE(WriteFileAtomically(folder / "third.map", kOld).ok());
  names = SortedNames(folder);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_TRUE(names[0].starts_with(liveTemp)) << names[0];
  EXPECT_EQ(ReadFile(folder / "level.map"), kOld);

  EXPECT_TRUE(live.Finish());
  EXPECT_EQ(ReadFile(folder / "live.map"), kNew);
  EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{"level.map", "live.map", "third.map"}));
}

// Two names of the longest length that differ only at their end: each saves,
// and each keeps its own backup.
TEST(SaveLeftovers, LongestNamesSaveWithBackupsOfTheirOwn) {
  TempFolder folder;
  const size_t longest = size_t(::pathconf(folder.path().c_str(), _PC_NAME_MAX));
  struct Case {
    size_t length;
    bool plainBackup;  // NAME.bak fits
  };
  for (const Case c : {Case{240, true}, Case{251, true}, Case{252, false}, Case{longest, false}}) {
    SCOPED_TRACE(c.length);
    const std::string a = folder / (std::string(c.length - 5, 'a') + "1.map");
    const std::string b = folder / (std::string(c.length - 5, 'a') + "2.map");
    for (const std::string& path : {a, b}) {
      ASSERT_TRUE(WriteFileAtomically(path, kOld).ok());
      const std::vector<uint8_t> mine = {uint8_t(path[path.size() - 5])};  // '1' or '2'
      const MapReport report = WriteFileAtomically(path, mine, Backup::KeepPrevious);
      ASSERT_TRUE(report.ok()) << report.message;
      EXPECT_EQ(ReadFile(path), mine);
      EXPECT_EQ(ReadFile(BackupPathFor(path)), kOld);
      EXPECT_EQ(BackupPathFor(path) == path + ".bak", c.plainBackup);
    }
    EXPECT_NE(BackupPathFor(a), BackupPathFor(b));
    EXPECT_EQ(folder.Names().size(), 4u) << "two levels, two backups, nothing else";
    for (const std::string& path : {a, b}) {
      std::filesystem::remove(path);
      std::filesystem::remove(BackupPathFor(path));
    }
  }
}

// A backup name cut short keeps whole UTF-8 characters.
TEST(SaveLeftovers, ShortenedBackupNamesCutNoCharacterInTwo) {
  TempFolder folder;
  std::string name;
  while (name.size() + 2 <= 251) name += "ж";  // 250 bytes of two-byte characters
  name += "x.map";                             // 255 bytes
  const std::string backup = BackupPathFor(folder / name);
  const std::string base = backup.substr(backup.rfind('/') + 1);
  EXPECT_LE(base.size(), 255u);
  EXPECT_TRUE(base.ends_with(".bak"));
  const std::string stem = base.substr(0, base.find('~'));
  EXPECT_EQ(stem.size() % 2, 0u) << "ends inside a character";
}

}  // namespace
