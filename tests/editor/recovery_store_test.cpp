// Recovery entries on the real file system: what one editor writes, the next
// one finds after the first is gone, and never while it runs.
#include "editor/recovery_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "support/file_bytes.h"
#include "support/level_records.h"
#include "support/temp_folder.h"

namespace {

// The sprite count is the one thing that varies, and each sprite's index becomes its second
// coordinate: SampleLevel(3) puts sprites at 0, 1 and 2. Generators and guns stay at 2 and 1, the
// counts the tests expect back.
MapContents SampleLevel(int sprites) {
  MapContents level;
  for (int i = 0; i < sprites; ++i) level.sprites.push_back(SpriteAt(0, float(i), "planet.png"));
  level.generators.resize(2);
  level.guns.resize(1);
  return level;
}

// Counts are taken from the level itself, so an entry's info agrees with its copy, and the time is
// that of the call, just before the write.
RecoveryInfo InfoOf(const MapContents& level, const std::string& path) {
  return {path, QDateTime::currentDateTimeUtc(), int64_t(level.sprites.size()),
          int64_t(level.generators.size()), int64_t(level.guns.size())};
}

// Levels are compared in encoded form, so a difference in anything the map format stores shows up.
// The check is EXPECT because ASSERT works only in functions returning void.
std::vector<uint8_t> LoadedBytes(const RecoveryStore& store, const RecoveryEntry& entry) {
  MapContents loaded;
  EXPECT_TRUE(store.Load(entry, loaded).ok());
  return EncodeMap(loaded);
}

// Writes an entry from a child process that then dies without any cleanup,
// as a crashed or killed editor does.
void WriteFromADyingEditor(const std::string& folder, const MapContents& level,
                           const std::string& levelPath) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The store is made after the fork, so it belongs to the child alone. _exit skips its
    // destructor and the exit handlers inherited from the test, leaving the files as Write left
    // them; the exit code tells the parent whether Write succeeded.
    RecoveryStore store(folder);
    ::_exit(store.Write(level, InfoOf(level, levelPath)).ok() ? 0 : 1);
  }
  // Waiting here means the writer is gone by the time the caller opens its own store.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RecoveryStore, EntryOfAGoneEditorIsOfferedWithItsLevelAndSidecar) {
  TempFolder temp;
  const std::string folder = temp / "recovery";
  const MapContents level = SampleLevel(3);
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  WriteFromADyingEditor(folder, level, "/levels/один.map");

  RecoveryStore next(folder);
  const std::vector<RecoveryEntry> entries = next.Orphans();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].info.levelPath, "/levels/один.map");
  EXPECT_EQ(entries[0].info.counts[RecordIndex<TXObject>()], 3);
  EXPECT_EQ(entries[0].info.counts[RecordIndex<TGenerator>()], 2);
  EXPECT_EQ(entries[0].info.counts[RecordIndex<TGun>()], 1);
  EXPECT_GE(entries[0].info.savedAt, before);
  EXPECT_EQ(LoadedBytes(next, entries[0]), EncodeMap(level));

  // A second editor started meanwhile does not offer it too.
  RecoveryStore third(folder);
  EXPECT_TRUE(third.Orphans().empty());

  next.Discard(entries[0]);
  EXPECT_TRUE(temp.Names() == std::vector<std::string>{"recovery"});
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(RecoveryStore, EntryOfARunningEditorIsNotOffered) {
  TempFolder temp;
  RecoveryStore running(temp / "recovery");
  ASSERT_TRUE(running.Write(SampleLevel(1), InfoOf(SampleLevel(1), "")).ok());
  // Both stores live in this one process, so an entry must count as in use between stores, not
  // just between processes.
  RecoveryStore other(temp / "recovery");
  EXPECT_TRUE(other.Orphans().empty());
  running.Remove();
  EXPECT_FALSE(running.HasOwnEntry());
  EXPECT_TRUE(std::filesystem::is_empty(temp / "recovery"));  // the lock went too
}

TEST(RecoveryStore, SeveralEntriesNewestFirstAndOneWithoutSidecar) {
  TempFolder temp;
  const std::string folder = temp / "recovery";
  WriteFromADyingEditor(folder, SampleLevel(1), "/a.map");
  ::usleep(20000);
  WriteFromADyingEditor(folder, SampleLevel(2), "/b.map");
  auto next = std::make_unique<RecoveryStore>(folder);
  std::vector<RecoveryEntry> entries = next->Orphans();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].info.levelPath, "/b.map");
  EXPECT_EQ(entries[1].info.levelPath, "/a.map");
  next.reset();  // closed without choosing: both stay

  // Killed between the copy and its sidecar: offered, with the path unknown.
  std::filesystem::remove(folder + "/" + entries[1].id + ".json");
  RecoveryStore later(folder);
  entries = later.Orphans();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].info.levelPath, "");
  EXPECT_EQ(entries[1].info.counts[RecordIndex<TXObject>()], -1);
  EXPECT_EQ(LoadedBytes(later, entries[1]), EncodeMap(SampleLevel(1)));

  // Answered "later": let go, they are the next editor's to offer.
  EXPECT_TRUE(RecoveryStore(folder).Orphans().empty());
  later.ReleaseOrphans();
  EXPECT_EQ(RecoveryStore(folder).Orphans().size(), 2u);
}

TEST(RecoveryStore, LeftoversWithoutACopyAreCleanedUp) {
  TempFolder temp;
  const std::string folder = temp / "recovery";
  WriteFromADyingEditor(folder, SampleLevel(1), "/a.map");
  // Killed while removing its entry: its lock and sidecar are left.
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() == ".map") std::filesystem::remove(e.path());
  }
  ASSERT_EQ(temp.Names().size(), 1u);

  RecoveryStore next(folder);
  EXPECT_TRUE(next.Orphans().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A killed autosave's temporary files go at the next start; a running
// editor's stays.
TEST(RecoveryStore, StartUpClearsTheTemporariesOfKilledWrites) {
  TempFolder temp;
  const std::string folder = temp / "recovery";
  std::filesystem::create_directories(folder);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);  // a pid no process has now
  const std::string dead = std::to_string(child), alive = std::to_string(::getppid());
  const std::string killedCopy = folder + "/.1-2.map.tmp-" + dead + "-Ab3dE9";
  const std::string killedSidecar = folder + "/.1-2.json.tmp-" + dead + "-Xy7zQ1";
  const std::string oldStyle = folder + "/.1-2.json.Q9vLm2";
  const std::string running = folder + "/.3-4.map.tmp-" + alive + "-Ab3dE9";
  for (const std::string& path : {killedCopy, killedSidecar, oldStyle, running})
    WriteFile(path, {'t'});
  const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, oldStyle.c_str(), old, 0);

  RecoveryStore next(folder);
  EXPECT_TRUE(next.Orphans().empty());
  EXPECT_FALSE(std::filesystem::exists(killedCopy));
  EXPECT_FALSE(std::filesystem::exists(killedSidecar));
  EXPECT_FALSE(std::filesystem::exists(oldStyle));
  EXPECT_TRUE(std::filesystem::exists(running));
}

TEST(RecoveryStore, AdoptedEntryIsReplacedByTheNextWriteAndRemovedWithIt) {
  TempFolder temp;
  const std::string folder = temp / "recovery";
  WriteFromADyingEditor(folder, SampleLevel(1), "/a.map");
  RecoveryStore next(folder);
  // at(0) throws if nothing is offered, which fails the test instead of reading past the end.
  const RecoveryEntry entry = next.Orphans().at(0);
  next.Adopt(entry);
  // Adopting keeps the entry's id and path, so the next Write replaces those files instead of
  // starting a second entry.
  EXPECT_EQ(next.OwnMapPath(), entry.mapPath);
  ASSERT_TRUE(next.Write(SampleLevel(4), InfoOf(SampleLevel(4), "/a.map")).ok());
  {
    RecoveryStore other(folder);  // still this editor's: not offered
    EXPECT_TRUE(other.Orphans().empty());
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  // Directory order is unspecified. Sorted, the shared id leaves the extensions to decide: .json,
  // .lock, .map.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{entry.id + ".json", entry.id + ".lock", entry.id + ".map"}));
  next.Remove();
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(RecoveryStore, FolderThatCannotBeMadeIsReportedByName) {
  TempFolder temp;
  // A regular file stands where the parent folder should be, so creating the folder fails whatever
  // the user's permissions. The failure surfaces in Write's report, not while constructing the
  // store.
  WriteFile(temp / "file", {'x'});
  const std::string folder = temp / "file/recovery";
  RecoveryStore store(folder);
  const MapReport report = store.Write(SampleLevel(1), InfoOf(SampleLevel(1), ""));
  EXPECT_EQ(report.status, MapStatus::WriteFailed);
  EXPECT_EQ(report.message, "Не могу создать папку «" + folder + "»: Not a directory.");
}

// Files this process has open.
size_t OpenFiles() {
  return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                              std::filesystem::directory_iterator()));
}

// While it lives, the process may open at most `most` files.
class OpenFileLimit {
 public:
  explicit OpenFileLimit(rlim_t most) {
    ::getrlimit(RLIMIT_NOFILE, &old_);
    rlimit small = old_;
    small.rlim_cur = most;
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &small), 0);
  }
  ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }

 private:
  rlimit old_{};
};

// 10,000 files that are not entries (some look close) and more entries of
// gone editors than one start offers, under an open-file limit of 256: the
// newest entries are offered, the junk is left alone, few files stay open, and
// the next start offers the next ones.
TEST(RecoveryStore, ACrowdedFolderKeepsTheOpenFilesBounded) {
  TempFolder temp;
  const std::string folder = temp / "recovery";
  std::filesystem::create_directories(folder);
  constexpr int kJunk = 10000;
  const char* const kJunkNames[] = {"junk-%d.map", "%d.map",  "%d-x.lock", "notes-%d.txt",
                                    "-%d.json",    "%d-.map", ".%d-1.map", "%d-1.map.old"};
  char name[64];
  for (int i = 0; i < kJunk; ++i) {
    std::snprintf(name, sizeof name, kJunkNames[i % std::size(kJunkNames)], i);
    WriteFile(folder + "/" + name, {'j'});
  }
  constexpr int kEntries = 3 * int(kMostEntriesOffered);
  const std::vector<uint8_t> copy = EncodeMap(SampleLevel(1));
  const time_t now = ::time(nullptr);
  for (int i = 0; i < kEntries; ++i) {
    const std::string path = folder + "/4000000-" + std::to_string(1000 + i) + ".map";
    WriteFile(path, copy);
    const timespec times[2] = {{now - kEntries + i, 0}, {now - kEntries + i, 0}};  // newest last
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  }

  std::set<std::string> offered;
  const size_t openBefore = OpenFiles();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const OpenFileLimit limit(256);
    RecoveryStore store(folder);
    const std::vector<RecoveryEntry> entries = store.Orphans();
    ASSERT_EQ(entries.size(), kMostEntriesOffered);
    EXPECT_EQ(entries[0].id,
              "4000000-" + std::to_string(1000 + kEntries - 1 - start * int(kMostEntriesOffered)));
    EXPECT_LE(OpenFiles(), openBefore + kMostEntriesOffered);
    EXPECT_EQ(LoadedBytes(store, entries.back()), copy);
    for (const RecoveryEntry& entry : entries) {
      EXPECT_TRUE(offered.insert(entry.id).second) << entry.id << " offered twice";
      store.Discard(entry);
    }
  }
  EXPECT_EQ(temp.Names().size(), 1u);
  size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++left;
  }
  EXPECT_EQ(left, size_t(kJunk + kEntries) - offered.size()) << "junk untouched, no lock left";
}

}  // namespace
