// Autosave with a real event loop, a real worker thread and real files: when
// it writes, what it writes, and what it does when it cannot.
#include "editor/autosave.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "editor/recovery_store.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kTestDelay{100};
constexpr milliseconds kTestLongestWait{400};
constexpr milliseconds kTestRetryWait{300};
constexpr int kWaitMs = 10000;  // for a write; far beyond what one takes

class AutosaveTest : public testing::Test {
 protected:
  virtual std::string StoreFolder() { return temp_ / "recovery"; }

  void SetUp() override {
    store_ = std::make_unique<RecoveryStore>(StoreFolder());
    autosave_ = std::make_unique<Autosave>(
        *store_, [this] { return LiveRecords(level_); }, [this] { return levelPath_; });
    autosave_->SetDelay(kTestDelay);
    autosave_->SetLongestWait(kTestLongestWait);
  }

  void AddSprites(int n, const std::string& name = "asteroid.png") {
    TXObject s;
    s.FileName = name;
    for (int i = 0; i < n; ++i) {
      s.Y = float(sprites_.Count % 9000) + 0.5f;
      s.X = float(i);
      AddSprite(sprites_, s);
    }
  }
  void Edit(int sprites = 1) {
    AddSprites(sprites);
    autosave_->LevelEdited();
  }
  std::vector<uint8_t> Level() const { return EncodeMap(level_); }
  std::vector<uint8_t> Entry() const { return ReadFile(store_->OwnMapPath()); }
  bool WaitWritten(QSignalSpy& written, int count = 1) {
    return QTest::qWaitFor([&] { return written.count() >= count && !autosave_->busy(); }, kWaitMs);
  }

  TempFolder temp_;
  std::unique_ptr<RecoveryStore> store_;
  ::Level level_;
  T_XObject_System& sprites_ = level_.SpriteSystem;
  T_Generator_System& generators_ = level_.GeneratorSystem;
  std::string levelPath_ = "/levels/first.map";
  std::unique_ptr<Autosave> autosave_;
};

TEST_F(AutosaveTest, NothingIsWrittenWhileTheLevelIsUnchanged) {
  AddSprites(5);  // as loaded: no edit reported
  QTest::qWait(int(3 * kTestDelay.count()));
  EXPECT_FALSE(store_->HasOwnEntry());
  EXPECT_FALSE(std::filesystem::exists(temp_ / "recovery"));
}

TEST_F(AutosaveTest, AnEditIsWrittenAfterTheDelayWithItsSidecar) {
  QSignalSpy written(autosave_.get(), &Autosave::written);
  Edit(3);
  generators_.Add(TGenerator{});
  autosave_->LevelEdited();
  ASSERT_TRUE(WaitWritten(written));
  EXPECT_EQ(written.count(), 1);  // two edits inside the delay: one write
  EXPECT_EQ(Entry(), Level());
  RecoveryStore other(temp_ / "recovery");
  EXPECT_TRUE(other.Orphans().empty());  // still this editor's
  const std::string sidecar(reinterpret_cast<const char*>(
      ReadFile(std::filesystem::path(store_->OwnMapPath()).replace_extension(".json")).data()));
  EXPECT_NE(sidecar.find("\"level\": \"/levels/first.map\""), std::string::npos) << sidecar;
  EXPECT_NE(sidecar.find("\"sprites\": 3"), std::string::npos) << sidecar;
  EXPECT_NE(sidecar.find("\"generators\": 1"), std::string::npos) << sidecar;
}

// The copy waits for a pause: a burst of edits closer together than the delay is
// written once, after the last of them.
TEST_F(AutosaveTest, ABurstOfEditsIsWrittenOnceAfterItsLastEdit) {
  QSignalSpy written(autosave_.get(), &Autosave::written);
  QSignalSpy started(autosave_.get(), &Autosave::copyStarted);
  for (int i = 0; i < 4; ++i) {
    Edit();
    QTest::qWait(int(kTestDelay.count() / 2));
  }
  EXPECT_EQ(started.count(), 0) << "copied before the edits paused";
  ASSERT_TRUE(WaitWritten(written));
  QTest::qWait(int(3 * kTestDelay.count()));
  EXPECT_EQ(written.count(), 1);
  EXPECT_EQ(Entry(), Level());
}

TEST_F(AutosaveTest, EditsThatNeverPauseAreStillWrittenWithinTheLongestWait) {
  QSignalSpy written(autosave_.get(), &Autosave::written);
  QTimer editor;
  QObject::connect(&editor, &QTimer::timeout, [this] { Edit(); });
  editor.start(int(kTestDelay.count() / 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return written.count() >= 2; }, kWaitMs));
  editor.stop();
  const int before = written.count();
  ASSERT_TRUE(WaitWritten(written, before + 1) || written.count() == before);
  QTest::qWait(int(3 * kTestDelay.count()));
  EXPECT_EQ(Entry(), Level());  // the last edit is in, too
}

TEST_F(AutosaveTest, EditDuringASlicedCopyStartsTheCopyOver) {
  AddSprites(20000);
  autosave_->SetSliceBudget(std::chrono::microseconds(0));  // one clock check per slice
  QSignalSpy written(autosave_.get(), &Autosave::written);
  int copies = 0;
  QObject::connect(autosave_.get(), &Autosave::copyStarted, [&] {
    // Between two slices: an edit that moves a record (delete fills the hole
    // with the last one) and adds one.
    if (++copies == 1) {
      QTimer::singleShot(0, [this] {
        DeleteSprite(sprites_, 1);
        AddSprites(1, "late.png");
        autosave_->LevelEdited();
      });
    }
  });
  autosave_->LevelEdited();
  ASSERT_TRUE(WaitWritten(written));
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(written.count(), 1);
  EXPECT_TRUE(Entry() == Level());
}

// The worker writes its copy while the editor makes new names: the copy's
// names stay as they were, byte for byte.
TEST_F(AutosaveTest, TheWorkersCopyKeepsItsNamesWhileTheEditorMakesNewOnes) {
  AddSprites(100000, std::string("\xCF\xEB\xE0\0\xFF.png", 9));
  AddSprites(100000, "asteroid_large_03.png");
  const std::vector<uint8_t> copied = Level();
  QSignalSpy written(autosave_.get(), &Autosave::written);
  autosave_->LevelEdited();
  ASSERT_TRUE(QTest::qWaitFor([&] { return autosave_->writing(); }, kWaitMs));
  // Not reported as edits: the entry is the copy taken before them.
  sprites_.Reset();
  for (int i = 0; i < 100000; ++i) AddSprites(1, "new" + std::to_string(i));
  ASSERT_TRUE(WaitWritten(written));
  EXPECT_TRUE(Entry() == copied);
}

TEST_F(AutosaveTest, TheEntryGoesWhenTheLevelIsCleanAgain) {
  QSignalSpy written(autosave_.get(), &Autosave::written);
  Edit();
  ASSERT_TRUE(WaitWritten(written));
  autosave_->LevelClean();
  EXPECT_FALSE(store_->HasOwnEntry());
  EXPECT_TRUE(std::filesystem::is_empty(temp_ / "recovery"));

  // Clean while the write is under way: the entry goes when it is done.
  AddSprites(200000);
  autosave_->LevelEdited();
  ASSERT_TRUE(QTest::qWaitFor([&] { return autosave_->writing(); }, kWaitMs));
  autosave_->LevelClean();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !autosave_->busy(); }, kWaitMs));
  EXPECT_FALSE(store_->HasOwnEntry());

  // A clean close too.
  Edit();
  ASSERT_TRUE(WaitWritten(written, 2));
  autosave_->Finish();
  EXPECT_FALSE(store_->HasOwnEntry());
}

TEST_F(AutosaveTest, LaterEditsAreWrittenAgain) {
  QSignalSpy written(autosave_.get(), &Autosave::written);
  Edit();
  ASSERT_TRUE(WaitWritten(written));
  Edit(2);
  ASSERT_TRUE(WaitWritten(written, 2));
  EXPECT_EQ(Entry(), Level());
}

class AutosaveFailureTest : public AutosaveTest {
 protected:
  std::string StoreFolder() override {
    WriteFile(temp_ / "file", {'x'});
    return temp_ / "file/recovery";
  }
};

// A failed write is tried again at the retry pace, with no edit to prompt it,
// saying so once; the first write that works ends it with the level complete.
TEST_F(AutosaveFailureTest, AnUnwritableFolderIsTriedAgainUntilItWorks) {
  autosave_->SetRetryWait(kTestRetryWait);
  QSignalSpy failed(autosave_.get(), &Autosave::failed);
  QSignalSpy recovered(autosave_.get(), &Autosave::recovered);
  QSignalSpy written(autosave_.get(), &Autosave::written);
  QSignalSpy tries(autosave_.get(), &Autosave::copyStarted);
  Edit();
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, kWaitMs));
  EXPECT_EQ(
      failed.at(0).at(0).toString().toStdString(),
      AutosaveFailedMessage(temp_ / "file/recovery", "Не могу создать папку «" + temp_.path() +
                                                         "/file/recovery»: Not a directory."));
  EXPECT_TRUE(autosave_->failing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tries.count() >= 3; }, kWaitMs));
  Edit();
  QTest::qWait(int(kTestRetryWait.count()));
  EXPECT_EQ(failed.count(), 1) << "one message for the whole time it fails";
  EXPECT_TRUE(written.isEmpty());

  std::filesystem::remove(temp_ / "file");  // the folder can be made now
  ASSERT_TRUE(WaitWritten(written));
  EXPECT_EQ(recovered.count(), 1);
  EXPECT_FALSE(autosave_->failing());
  EXPECT_EQ(Entry(), Level());
  EXPECT_EQ(failed.count(), 1);
}

// A tiny tmpfs as the recovery folder: the second, larger copy does not fit.
class AutosaveFullDiskTest : public AutosaveTest {
 protected:
  static constexpr const char* kTmpfsSize = "size=256k";
  void TearDown() override {
    autosave_.reset();
    store_.reset();
    if (mounted_) ::umount(mountPoint_.c_str());
  }
  std::string StoreFolder() override {
    mountPoint_ = temp_ / "small";
    std::filesystem::create_directory(mountPoint_);
    mounted_ = ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, kTmpfsSize) == 0;
    if (!mounted_) reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return mountPoint_ + "/recovery";
  }
  std::string mountPoint_;
  bool mounted_ = false;
  std::string reason_;
};

TEST_F(AutosaveFullDiskTest, AFullDiskKeepsThePreviousEntryAndTheEditorRuns) {
  if (!mounted_) GTEST_SKIP() << reason_;
  QSignalSpy written(autosave_.get(), &Autosave::written);
  QSignalSpy failed(autosave_.get(), &Autosave::failed);
  Edit(100);
  ASSERT_TRUE(WaitWritten(written));
  const std::vector<uint8_t> first = Entry();
  ASSERT_EQ(first, Level());

  Edit(10000);  // some 700 kB
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, kWaitMs));
  EXPECT_NE(failed.at(0).at(0).toString().toStdString().find("No space left on device"),
            std::string::npos);
  EXPECT_EQ(Entry(), first);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(mountPoint_ + "/recovery")) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names.size(), 3u);  // copy, sidecar, lock: no temporary left
}

}  // namespace
