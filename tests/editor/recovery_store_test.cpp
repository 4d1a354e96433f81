// Recovery entries on the real file system: what one editor writes, the next
// one finds after the first is gone, and never while it runs.
#include "editor/recovery_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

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
  // The second of slack allows for a saved time that loses its fraction on the way through the
  // sidecar.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  WriteFromADyingEditor(folder, level, "/levels/один.map");

  RecoveryStore next(folder);
  const std::vector<RecoveryEntry> entries = next.Orphans();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].info.levelPath, "/levels/один.map");
  EXPECT_EQ(entries[0].info.sprites, 3);
  EXPECT_EQ(entries[0].info.generators, 2);
  EXPECT_EQ(entries[0].info.guns, 1);
  EXPECT_GE(entries[0].info.savedAt, before);
  EXPECT_EQ(LoadedBytes(next, entries[0]), EncodeMap(level));

  // A second editor started meanwhile does not offer it too.
  RecoveryStore third(folder);
  EXPECT_TRUE(third.Orphans().empty());

  // Discarding takes the entry's files but leaves the folder itself.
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
  // The pause above gives the two entries distinct times; without it their order could be a tie.
  WriteFromADyingEditor(folder, SampleLevel(2), "/b.map");
  // Held by pointer so that it can be destroyed midway, releasing its entries for the later store.
  // The entries list is a separate copy and outlives it.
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
  // -1 marks an unknown count, as distinct from a level with 0 sprites.
  EXPECT_EQ(entries[1].info.sprites, -1);
  EXPECT_EQ(LoadedBytes(later, entries[1]), EncodeMap(SampleLevel(1)));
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

}  // namespace
