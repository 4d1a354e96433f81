// Everything the editor asks of the designer goes through this one interface, so
// the handlers run unchanged under a test that answers for the designer.
#pragma once

#include <QString>
#include <optional>
#include <string>

enum class UnsavedChoice { Save, Discard, Cancel };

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
};

// Dialog texts, shared with the tests that answer them.
inline const char* const kUnsavedQuestion = "Сохранить изменения в уровне?";
inline const char* const kSaveButtonText = "Сохранить";
inline const char* const kDiscardButtonText = "Не сохранять";
inline const char* const kCancelButtonText = "Отмена";
inline const char* const kMapFileFilter = "карты (*.map)";

// The real dialogs: QMessageBox and QFileDialog over the active window. The last
// folder used by either file dialog is offered again while the editor runs.
class QtUserPrompts : public UserPrompts {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  UnsavedChoice AskUnsavedChanges() override;
  std::optional<std::string> ChooseMapToOpen() override;
  std::optional<std::string> ChooseMapToSave() override;

 private:
  std::optional<std::string> Remember(const QString& chosen);
  QString lastFolder_;
};

// The prompts in use: the installed ones, or a process-wide QtUserPrompts.
UserPrompts& Prompts();
// Installs prompts owned by the caller; nullptr returns to the real dialogs.
void InstallPrompts(UserPrompts* prompts);
