// Everything the editor asks of the designer goes through this one interface, so
// the handlers run unchanged under a test that answers for the designer. The
// application owns the prompts (EditorApp) and hands them to the window.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/recovery_store.h"

enum class UnsavedChoice { Save, Discard, Cancel };
enum class RecoveryChoice { Restore, Discard, Later };
struct RecoveryAnswer {
  RecoveryChoice choice = RecoveryChoice::Later;
  size_t entry = 0;  // which one to restore
};
enum class ChangedFileChoice { Reload, Keep };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A plain message box with an OK button (user errors such as a failed delete).
  virtual void ShowMessage(const std::string& text) = 0;
  // The standard error box (an exception that escaped a handler, a failed file).
  virtual void ShowError(const std::string& text) = 0;
  // "Сохранить изменения в уровне?" with Save / Discard / Cancel.
  virtual UnsavedChoice AskUnsavedChanges() = 0;
  // File dialogs over map files; nullopt when the designer cancels. Paths are in
  // the file system's encoding.
  virtual std::optional<std::string> ChooseMapToOpen() = 0;
  virtual std::optional<std::string> ChooseMapToSave() = 0;

  // The questions that keep work from being lost. Each default is the answer
  // of a box closed without choosing, which loses nothing.
  //
  // The save dialog opened at levelPath, the level's own file ("" for none).
  virtual std::optional<std::string> ChooseMapToSaveAt(const std::string& /*levelPath*/) {
    return ChooseMapToSave();
  }
  // Levels an editor that crashed or was killed did not save (newest first):
  // restore one of them, delete them all, or decide at the next start.
  virtual RecoveryAnswer AskRestore(const std::vector<RecoveryEntry>& /*entries*/) { return {}; }
  // The level's file was changed by another program while the level has
  // unsaved changes: reload it (losing them) or keep them.
  virtual ChangedFileChoice AskReloadChangedFile(const std::string& /*path*/) {
    return ChangedFileChoice::Keep;
  }
  // Save As onto an existing file that is not the level's own: true to replace it.
  virtual bool AskReplaceExistingFile(const std::string& /*path*/) { return false; }
  // The level at path is open in another running editor (process pid): true
  // to open it here as well.
  virtual bool AskOpenLevelOpenElsewhere(const std::string& /*path*/, int64_t /*pid*/) {
    return false;
  }
  // Saving over a file another program changed since the level was loaded or
  // saved: true to write over it.
  virtual bool AskOverwriteChangedFile(const std::string& /*path*/) { return false; }
  // A line of text; nullopt when the designer cancels (also the default).
  virtual std::optional<std::string> AskText(const std::string& /*question*/) {
    return std::nullopt;
  }
};

// Dialog texts, shared with the tests that answer them.
inline const char* const kUnsavedQuestion = "Сохранить изменения в уровне?";
inline const char* const kSaveButtonText = "Сохранить";
inline const char* const kDiscardButtonText = "Не сохранять";
inline const char* const kCancelButtonText = "Отмена";
inline const char* const kMapFileFilter = "карты (*.map)";
inline const char* const kRestoreButtonText = "Восстановить";
inline const char* const kDiscardRecoveryButtonText = "Удалить";
inline const char* const kReloadButtonText = "Загрузить заново";
inline const char* const kKeepChangesButtonText = "Оставить мои изменения";
inline const char* const kOverwriteButtonText = "Записать";
inline const char* const kYesButtonText = "Да";
inline const char* const kNoButtonText = "Нет";
inline const char* const kOpenAnywayButtonText = "Открыть";

// The questions, with the file names in them.
std::string RecoveryQuestion(const std::vector<RecoveryEntry>& entries);
// One line about an entry: the level's file, when the copy was taken, what it holds.
std::string DescribeRecoveryEntry(const RecoveryEntry& entry);
std::string ReloadQuestion(const std::string& path);
std::string OverwriteQuestion(const std::string& path);

// The real dialogs: QMessageBox and QFileDialog over the active window. The last
// folder used by either file dialog is offered again while the editor runs.
class QtUserPrompts : public UserPrompts {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  UnsavedChoice AskUnsavedChanges() override;
  std::optional<std::string> ChooseMapToOpen() override;
  std::optional<std::string> ChooseMapToSave() override;
  std::optional<std::string> ChooseMapToSaveAt(const std::string& levelPath) override;
  RecoveryAnswer AskRestore(const std::vector<RecoveryEntry>& entries) override;
  ChangedFileChoice AskReloadChangedFile(const std::string& path) override;
  bool AskReplaceExistingFile(const std::string& path) override;
  bool AskOpenLevelOpenElsewhere(const std::string& path, int64_t pid) override;
  bool AskOverwriteChangedFile(const std::string& path) override;
  std::optional<std::string> AskText(const std::string& question) override;

 private:
  std::optional<std::string> Remember(const QString& chosen);
  QString lastFolder_;
};
