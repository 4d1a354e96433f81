// A save either replaces the file whole or leaves the old one as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include "mapfile/map_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

// While it lives, files of this process stop at 4096 bytes and write() fails
// part-way, as on a full disk (SIGXFSZ ignored, so the call returns EFBIG).
class FileSizeLimit {
 public:
  // The signal must be ignored before the limit drops: by default SIGXFSZ ends the process, so a
  // write past the limit would kill the test run instead of returning an error.
  FileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit goes down. The hard limit stays as it was, so the destructor can raise
    // the soft one again even without root rights.
    rlimit small = old_;
    small.rlim_cur = 4096;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  // Undone in reverse order: the signal stays ignored until the old limit is back.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  // A copy would restore the limit and the handler a second time, possibly while another instance
  // still relies on them.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

const std::vector<uint8_t> kOldContent = {'o', 'l', 'd', ' ', 'l', 'e', 'v', 'e', 'l'};
// Well above the 4096 bytes that FileSizeLimit allows, so under that limit this content cannot be
// written whole.
const std::vector<uint8_t> kNewContent(100000, 0x5A);

constexpr uid_t kNobody = 65534;
// Differs from 0 and 1, with which the child reports how the save went.
constexpr int kCannotDropPrivileges = 3;  // the child's exit code

// Runs the save as a user without write access when the tests run as root
// (root writes into read-only folders); the result comes back as the exit code.
MapReport SaveWithoutPrivileges(const std::string& path, const std::vector<uint8_t>& bytes,
                                std::string& reason) {
  // Without root the folder's mode already binds this process, so no child is needed.
  if (::geteuid() != 0) {
    const MapReport report = WriteFileAtomically(path, bytes);
    reason = report.message;
    return report;
  }
  // An exit code carries only a small number, so the error text travels back through a pipe.
  int pipeFds[2];
  // Status Ok makes the caller's check for WriteFailed fail, so a broken setup cannot pass as a
  // refused save.
  if (::pipe(pipeFds) != 0) return {MapStatus::Ok, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    // The group goes first: once setuid has given up root, setgid would be refused. The child
    // leaves through _exit, which runs no destructors or exit handlers and does not flush output
    // buffers inherited from the parent.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kCannotDropPrivileges);
    const MapReport report = WriteFileAtomically(path, bytes);
    const ssize_t ignored = ::write(pipeFds[1], report.message.data(), report.message.size());
    (void)ignored;
    ::_exit(report.status == MapStatus::WriteFailed ? 0 : 1);
  }
  ::close(pipeFds[1]);
  char buffer[512];
  // read returns 0 only when every write end is closed, hence the parent closes its own copy
  // before this loop; the child's closes when it exits. Reading before waitpid also keeps the
  // child from blocking on a full pipe while the parent waits for it.
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) reason.append(buffer, got);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // CannotOpen serves here as the mark for "could not be tried"; the calling test turns it into a
  // skip.
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropPrivileges) {
    return {MapStatus::CannotOpen, "cannot run as an unprivileged user here"};
  }
  // A child that exits with 1 or dies from a signal counts as Ok, which the caller rejects because
  // it expects WriteFailed.
  const bool failed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return {failed ? MapStatus::WriteFailed : MapStatus::Ok, reason};
}

TEST(AtomicSave, ReplacesTheFileAndLeavesNothingElse) {
  TempFolder folder;
  const std::string path = folder / "level.map";
  WriteFile(path, kOldContent);
  // 0640 is not what a new file gets under the common umask 022 (0644), so a mode that was merely
  // defaulted would show.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, kNewContent).ok());
  EXPECT_EQ(ReadFile(path), kNewContent);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"level.map"});
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // the old file's mode is kept
}

TEST(AtomicSave, NewFileGetsTheUsualMode) {
  TempFolder folder;
  // The umask belongs to the whole process, so it is fixed for the result to be predictable (0666
  // without 022 is 0644) and put back before the first assertion that could leave the test early.
  const mode_t old = ::umask(022);
  const MapReport report = WriteFileAtomically(folder / "new.map", kNewContent);
  ::umask(old);
  ASSERT_TRUE(report.ok()) << report.message;
  struct stat info {};
  ASSERT_EQ(::stat((folder / "new.map").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(AtomicSave, ThroughASymbolicLinkReplacesItsTarget) {
  TempFolder folder;
  WriteFile(folder / "real.map", kOldContent);
  // The link's text is relative, so it resolves against the folder that holds the link, not the
  // working directory.
  std::filesystem::create_symlink("real.map", folder / "link.map");
  ASSERT_TRUE(WriteFileAtomically(folder / "link.map", kNewContent).ok());
  // Renaming a new file onto the link's own path would have turned the link into a regular file
  // and left real.map old.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.map"));
  EXPECT_EQ(ReadFile(folder / "real.map"), kNewContent);
}

struct FailureCase {
  const char* name;
  // Prepares the folder; returns the path to save to.
  std::function<std::string(TempFolder&)> prepare;
  const char* reason;  // the system's words for it
};

class FailedSaveTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedSaveTest, OldFileIntactNoTemporaryLeftReasonReported) {
  TempFolder folder;
  const std::string path = GetParam().prepare(folder);
  // Listed after prepare, so a leftover temporary file is the only thing that could make the later
  // listing differ.
  const std::vector<std::string> before = folder.Names();
  const MapReport report = WriteFileAtomically(path, kNewContent);
  EXPECT_EQ(report.status, MapStatus::WriteFailed);
  EXPECT_EQ(report.message, "Не могу записать файл «" + path + "»: " + GetParam().reason + ".");
  EXPECT_EQ(folder.Names(), before);
  if (std::filesystem::is_regular_file(path)) {
    EXPECT_EQ(ReadFile(path), kOldContent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSaveTest,
    testing::Values(FailureCase{"FolderMissing",
                                [](TempFolder& f) { return f / "no-such-folder/level.map"; },
                                "No such file or directory"},
                    // The temporary file is complete when the rename fails: it must go.
                    FailureCase{"TargetIsAFolder",
                                [](TempFolder& f) {
                                  std::filesystem::create_directory(f / "level.map");
                                  WriteFile(f / "level.map/inside", kOldContent);
                                  return f / "level.map";
                                },
                                "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicSave, WriteFailingHalfWayKeepsTheOldFile) {
  Level level;
  for (int i = 0; i < 1000; ++i) AddGun(level.GunSystem, TGun{});  // 32 kB, beyond the limit below
  // Both ways of saving must pass the same checks: ready bytes in one call, and a level encoded by
  // SaveMap.
  const std::pair<const char*, std::function<MapReport(const std::string&)>> writers[] = {
      {"WriteFileAtomically",
       [](const std::string& p) { return WriteFileAtomically(p, kNewContent); }},
      {"SaveMap", [&](const std::string& p) { return SaveMap(p, level); }},
  };
  for (const auto& [name, write] : writers) {
    TempFolder folder;
    const std::string path = folder / "level.map";
    WriteFile(path, kOldContent);
    // The lambda keeps the limit to the save alone: it is lifted as the lambda returns, before the
    // checks run and print.
    const MapReport report = [&] {
      const FileSizeLimit limit;
      return write(path);
    }();
    EXPECT_EQ(report.status, MapStatus::WriteFailed) << name;
    EXPECT_EQ(report.message, "Не могу записать файл «" + path + "»: File too large.") << name;
    EXPECT_EQ(ReadFile(path), kOldContent) << name;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"level.map"}) << name;
  }
}

TEST(AtomicSave, ReadOnlyFolderKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "level.map";
  WriteFile(path, kOldContent);
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);           // the folder alone stands in the way
  // Replacing a file by rename needs write permission on its folder, not on the file itself.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);  // others may enter, nobody writes
  std::string reason;
  // The folder becomes writable again right after this call, before the skip or any check, so that
  // its contents can be removed afterwards.
  const MapReport report = SaveWithoutPrivileges(path, kNewContent, reason);
  ::chmod(folder.path().c_str(), 0755);
  if (report.status == MapStatus::CannotOpen) GTEST_SKIP() << report.message;
  EXPECT_EQ(report.status, MapStatus::WriteFailed) << reason;
  EXPECT_EQ(reason, "Не могу записать файл «" + path + "»: Permission denied.");
  EXPECT_EQ(ReadFile(path), kOldContent);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"level.map"});
}

// A third distinct content, so that each generation in the backup tests can be told apart.
const std::vector<uint8_t> kOlderContent = {'o', 'l', 'd', 'e', 'r'};

TEST(AtomicSaveBackup, KeepsOneGenerationOfTheReplacedFile) {
  TempFolder folder;
  const std::string path = folder / "level.map";
  ASSERT_TRUE(WriteFileAtomically(path, kOlderContent, Backup::KeepPrevious).ok());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"level.map"});  // nothing replaced

  ASSERT_TRUE(WriteFileAtomically(path, kOldContent, Backup::KeepPrevious).ok());
  // The backup moves on by one: the previous save left the older content in .bak, and this one
  // puts the old content there in its place.
  ASSERT_TRUE(WriteFileAtomically(path, kNewContent, Backup::KeepPrevious).ok());
  EXPECT_EQ(ReadFile(path), kNewContent);
  EXPECT_EQ(ReadFile(path + ".bak"), kOldContent);
  // The order of a folder listing is not fixed, so it is sorted before comparing.
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"level.map", "level.map.bak"}));

  // The backup is the old file itself, not a link the next save would change.
  ASSERT_TRUE(WriteFileAtomically(path, kOlderContent, Backup::KeepPrevious).ok());
  EXPECT_EQ(ReadFile(path + ".bak"), kNewContent);

  // Saves without a backup leave it alone.
  ASSERT_TRUE(WriteFileAtomically(path, kOldContent).ok());
  EXPECT_EQ(ReadFile(path + ".bak"), kNewContent);
}

TEST(AtomicSaveBackup, FailedSaveLeavesFileAndBackupAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    // Joined directly to the path, so the second case's text starts with .bak and the message
    // names the backup instead of the level.
    const char* message;  // after "«path"
  };
  const Case cases[] = {
      // The write fails part-way, as on a full disk.
      {"FileTooLarge", [](const std::string&) {}, "»: File too large."},
      // The backup cannot take its name: the save must not go on without it.
      {"BackupNameIsAFolder",
       [](const std::string& path) { std::filesystem::create_directory(path + ".bak"); },
       ".bak»: Is a directory."},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder / "level.map";
    WriteFile(path, kOldContent);
    // Gives the first case an existing backup that must survive. In the second case prepare puts a
    // folder under that name.
    if (std::string(c.name) == "FileTooLarge") WriteFile(path + ".bak", kOlderContent);
    c.prepare(path);
    std::vector<std::string> before = folder.Names();
    std::sort(before.begin(), before.end());

    // 8192 bytes exceed the 4096 limit and fail while being written; 100 bytes fit, so in the
    // other case only the backup step can fail.
    const std::vector<uint8_t> bytes(std::string(c.name) == "FileTooLarge" ? 8192 : 100, 'n');
    const MapReport report = [&] {
      const FileSizeLimit limit;
      return WriteFileAtomically(path, bytes, Backup::KeepPrevious);
    }();

    EXPECT_EQ(report.status, MapStatus::WriteFailed) << c.name;
    EXPECT_EQ(report.message, "Не могу записать файл «" + path + c.message) << c.name;
    EXPECT_EQ(ReadFile(path), kOldContent) << c.name;
    // False when the backup name is a folder, which has no bytes to compare.
    if (std::filesystem::is_regular_file(path + ".bak")) {
      EXPECT_EQ(ReadFile(path + ".bak"), kOlderContent) << c.name;
    }
    std::vector<std::string> after = folder.Names();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST(AtomicSave, SaveMapWritesTheEncodedLevel) {
  TempFolder folder;
  Level level;
  T_XObject_System& sprites = level.SpriteSystem;
  TGun_System& guns = level.GunSystem;
  TGun gun;
  gun.Version = 3;
  AddGun(guns, gun);
  ASSERT_TRUE(SaveMap(folder / "l.map", level).ok());
  EXPECT_EQ(ReadFile(folder / "l.map"), EncodeMap(level));
  EXPECT_EQ(ReadFile(folder / "l.map").size(), kEmptyMapBytes + kGunRecordBytes);

  // Larger than the writer's buffer, with one name larger than the buffer itself.
  TXObject s;
  for (int i = 0; i < 20000; ++i) {
    // The highest Y is 19999 * 0.25 = 4999.75, so these sprites spread over rows 0 to 4999, four
    // to a row.
    s.Y = i * 0.25f;
    s.FileName = "sprite-" + std::to_string(i) + ".png";
    AddSprite(sprites, s);
  }
  // 3 << 20 is 3145728 bytes, 3 MiB in a single name.
  s.FileName = std::string(3 << 20, 'n');
  AddSprite(sprites, s);
  ASSERT_TRUE(SaveMap(folder / "l.map", level).ok());
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of bytes.
  EXPECT_TRUE(ReadFile(folder / "l.map") == EncodeMap(level));

  // A copy of the records saves to the same bytes.
  MapContents copy{{sprites.Items.begin(), sprites.Items.begin() + sprites.Count},
                   {},
                   {guns.Items.begin(), guns.Items.begin() + guns.Count}};
  // The copied ranges end at Count, not at the end of Items, because the list holds spare records
  // up to its Capacity that must not be saved.
  ASSERT_TRUE(SaveMap(folder / "copy.map", copy).ok());
  EXPECT_TRUE(ReadFile(folder / "copy.map") == ReadFile(folder / "l.map"));
}

}  // namespace
