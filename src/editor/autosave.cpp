#include "editor/autosave.h"

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <utility>

#include "editor/kinds/kinds.h"
#include "editor/recovery_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Records copied between two looks at the clock.
constexpr size_t kRecordsPerClockCheck = 256;

// Copies on from next until the list ends (true) or the deadline passes.
template <class Record>
bool CopyPart(std::span<const Record> from, std::vector<Record>& to, size_t& next,
              Clock::time_point deadline) {
  if (to.empty()) to.reserve(from.size());
  while (next < from.size()) {
    const size_t end = std::min(from.size(), next + kRecordsPerClockCheck);
    to.insert(to.end(), from.begin() + next, from.begin() + end);
    next = end;
    if (next < from.size() && Clock::now() >= deadline) return false;
  }
  return true;
}

}  // namespace

std::string AutosaveFailedMessage(const std::string& folder, const std::string& reason) {
  return "Автосохранение не удалось: не могу записать в папку «" + folder + "».\n" + reason +
         "\nРедактор будет пробовать снова.";
}

std::string AutosaveFailingNote(const std::string& folder) {
  return "Автосохранение не работает: нет записи в «" + folder + "»";
}

Autosave::Autosave(RecoveryStore& store, RecordsSource records, PathSource levelPath,
                   QObject* parent)
    : QObject(parent),
      store_(store),
      records_(std::move(records)),
      levelPath_(std::move(levelPath)) {
  clock_.start();
  delayTimer_.setSingleShot(true);
  connect(&delayTimer_, &QTimer::timeout, this, [this] {
    if (dirty_ && enabled_ && !busy()) StartCopy();
  });
  sliceTimer_.setInterval(0);
  connect(&sliceTimer_, &QTimer::timeout, this, &Autosave::CopySlice);
}

Autosave::~Autosave() { JoinWorker(); }

void Autosave::LevelEdited() {
  dirty_ = true;
  if (!enabled_) return;
  lastEditMs_ = clock_.elapsed();
  if (oldestUncopiedEditMs_ < 0) oldestUncopiedEditMs_ = lastEditMs_;
  // A copy taken partly before the edit could hold a record twice or miss one.
  if (copying_) {
    StartCopy();
  } else if (!writing_) {
    Schedule();  // a later edit puts the copy off, up to the longest wait
  }
}

void Autosave::LevelClean() {
  dirty_ = false;
  oldestUncopiedEditMs_ = -1;
  delayTimer_.stop();
  if (copying_) {
    copying_ = false;
    sliceTimer_.stop();
    copy_ = {};
  }
  if (!writing_) store_.Remove();  // else when the write is done
}

void Autosave::Finish() {
  LevelClean();
  enabled_ = false;
  JoinWorker();
  writing_ = false;
  store_.Remove();
}

void Autosave::Schedule() {
  const int64_t longest = std::max(longestWait_, delay_).count();
  int64_t due = std::min(lastEditMs_ + delay_.count(), oldestUncopiedEditMs_ + longest);
  if (lastCopyStartMs_ >= 0)
    due = std::max(due, lastCopyStartMs_ + std::min(kAutosaveLeastGap, delay_).count());
  if (failing_ && lastCopyStartMs_ >= 0) due = std::max(due, lastCopyStartMs_ + retryWait_.count());
  delayTimer_.start(std::max<int64_t>(0, due - clock_.elapsed()));
}

void Autosave::StartCopy() {
  copying_ = true;
  copy_ = {};
  copied_ = {};
  oldestUncopiedEditMs_ = -1;
  lastCopyStartMs_ = clock_.elapsed();
  emit copyStarted();
  CopySlice();
  if (copying_ && !sliceTimer_.isActive()) sliceTimer_.start();
}

void Autosave::CopySlice() {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + sliceBudget_;
  const MapRecords records = records_();
  // Kind by kind, in the kinds' order; a kind begun goes on at the next slice.
  bool done = true;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    done = done && CopyPart(KindOf<Record>::Records(records), KindOf<Record>::Records(copy_),
                            copied_[RecordIndex<Record>()], deadline);
  });
  longestSlice_ = std::max(
      longestSlice_, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
  if (!done) return;
  copying_ = false;
  sliceTimer_.stop();
  if (completion_) completion_(copy_);
  StartWrite();
}

void Autosave::StartWrite() {
  RecoveryInfo info;
  info.levelPath = levelPath_();
  info.savedAt = QDateTime::currentDateTimeUtc();
  info.counts = CountsIn(copy_);
  writing_ = true;
  JoinWorker();
  // The copy moves to the worker and is freed there before the GUI thread
  // hears of it, so joining the worker never waits for the freeing.
  worker_ = std::thread([this, level = std::make_unique<MapContents>(std::move(copy_)),
                         info = std::move(info)]() mutable {
    const MapReport report = store_.Write(*level, info);
    level.reset();
    QMetaObject::invokeMethod(
        this, [this, report] { WriteDone(report); }, Qt::QueuedConnection);
  });
  copy_ = {};
}

void Autosave::WriteDone(const MapReport& report) {
  if (!writing_) return;  // finished meanwhile
  JoinWorker();
  writing_ = false;
  if (!report.ok() && enabled_ && !failing_) {
    failing_ = true;
    emit failed(QString::fromStdString(AutosaveFailedMessage(store_.folder(), report.message)));
  } else if (report.ok() && failing_) {
    failing_ = false;
    emit recovered();
  }
  if (!dirty_) {
    store_.Remove();  // the level was saved or discarded during the write
    return;
  }
  if (!report.ok()) {
    // The edits of the failed copy are still uncopied: try again, at the retry pace.
    if (!enabled_) return;
    if (oldestUncopiedEditMs_ < 0) oldestUncopiedEditMs_ = lastCopyStartMs_;
    Schedule();
    return;
  }
  emit written();
  if (oldestUncopiedEditMs_ >= 0) Schedule();
}

void Autosave::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}
