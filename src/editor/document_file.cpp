// The document's file operations: the level read, written, emptied or restored
// as a whole, the history started afresh with it.
#include "editor/document.h"
#include "editor/kinds/kinds.h"

namespace {
bool Readable(const MapReport& report) {
  return report.status == MapStatus::Ok || report.status == MapStatus::Damaged;
}
}  // namespace

void LevelDocument::CurrentAreTheLast() {
  selection_.ClearChoices();
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    selection_.Current(KindOf<Record>::kKind) = KindOf<Record>::System(level_).Count;
  });
}

MapReport LevelDocument::Open(const std::string& path) {
  const MapReport report = LoadMap(path, level_);
  if (!Readable(report)) return report;
  // A damaged file, or one with bytes after its map, keeps no file name: a plain
  // Save would write only what was read over it.
  StartAfresh(report.ok() && report.trailingBytes == 0 ? path : std::string());
  CurrentAreTheLast();
  return report;
}

MapReport LevelDocument::Reload() { return Open(std::string(fileName_)); }

MapReport LevelDocument::SaveTo(const std::string& path) {
  const MapReport report = SaveMap(path, level_, Backup::KeepPrevious);
  if (report.ok()) MarkSaved(path);
  return report;
}

void LevelDocument::New() {
  level_.Clear();
  StartAfresh({});
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    selection_.Current(KindOf<Record>::kKind) = 0;
  });
}

void LevelDocument::Restore(const MapContents& contents, const std::string& levelPath) {
  level_.Clear();
  AddMapContents(contents, level_);
  StartAfresh(levelPath);
  CurrentAreTheLast();
  MarkUnsaved();
}
