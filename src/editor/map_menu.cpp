// File menu: Save, Save As and Load, and the unsaved-changes question they share
// with closing the window.
#include <QStatusBar>

#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "mapfile/map_file.h"

namespace {

constexpr const char* kMapExtension = ".map";
constexpr const char* kSavedMessage = "Уровень сохранён: %1";
constexpr int kSavedMessageMilliseconds = 5000;

}  // namespace

void TForm1::Save1Click() {
  Guarded([this] { SaveLevel(); });
}

void TForm1::SaveAs1Click() {
  Guarded([this] { SaveLevel(true); });
}

bool TForm1::SaveLevel(bool askForName) {
  PutBackCarried();
  std::string path = levelPath_;
  if (askForName || path.empty()) {
    const std::optional<std::string> chosen = Prompts().ChooseMapToSaveAt(levelPath_);
    if (!chosen) return false;
    path = *chosen;
    if (path.find(kMapExtension) == std::string::npos) path += kMapExtension;
  }
  if (!MayWriteOver(path)) return false;
  const MapReport report = SaveMap(path, level_.SpriteSystem, level_.GeneratorSystem,
                                   level_.GunSystem, Backup::KeepPrevious);
  if (!report.ok()) {
    Prompts().ShowError(report.message);
    return false;
  }
  LevelMatchesFile(path);
  statusBar()->showMessage(QString::fromUtf8(kSavedMessage).arg(QString::fromLocal8Bit(path)),
                           kSavedMessageMilliseconds);
  return true;
}

// The file is read completely before the level is emptied, so a file that
// cannot be read or is no map leaves the level as it was.
void TForm1::Load1Click() {
  Guarded([this] {
    PutBackCarried();
    if (!ConfirmDiscardOrSave()) return;
    const std::optional<std::string> chosen = Prompts().ChooseMapToOpen();
    if (!chosen) return;
    const MapReport report =
        LoadMap(*chosen, level_.SpriteSystem, level_.GeneratorSystem, level_.GunSystem);
    if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
      Prompts().ShowError(report.message);
      return;
    }
    SelectNewest();
    // A damaged file is not overwritten by a plain Save: that asks for a name.
    LevelMatchesFile(report.status == MapStatus::Ok ? *chosen : std::string());
    // A damaged map keeps its complete records; the designer learns what was lost.
    if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
  });
}

bool TForm1::ConfirmDiscardOrSave() {
  if (!unsavedChanges_) return true;
  switch (Prompts().AskUnsavedChanges()) {
    case UnsavedChoice::Save:
      return SaveLevel();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      break;
  }
  return false;
}
