#include "editor/user_prompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

UserPrompts* installedPrompts = nullptr;

QString BoxTitle() { return QGuiApplication::applicationDisplayName(); }

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

void QtUserPrompts::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, BoxTitle(), FromUtf8(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

void QtUserPrompts::ShowError(const std::string& text) {
  QMessageBox::critical(QApplication::activeWindow(), BoxTitle(), FromUtf8(text));
}

UnsavedChoice QtUserPrompts::AskUnsavedChanges() {
  QMessageBox box(QMessageBox::Question, BoxTitle(), QString::fromUtf8(kUnsavedQuestion),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* save = box.addButton(QString::fromUtf8(kSaveButtonText), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QString::fromUtf8(kDiscardButtonText), QMessageBox::DestructiveRole);
  QPushButton* cancel =
      box.addButton(QString::fromUtf8(kCancelButtonText), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return UnsavedChoice::Save;
  if (box.clickedButton() == discard) return UnsavedChoice::Discard;
  return UnsavedChoice::Cancel;
}

std::optional<std::string> QtUserPrompts::ChooseMapToOpen() {
  return Remember(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), lastFolder_,
                                               QString::fromUtf8(kMapFileFilter), nullptr,
                                               QFileDialog::DontUseNativeDialog));
}

std::optional<std::string> QtUserPrompts::ChooseMapToSave() {
  // Replacing an existing map asks nothing, as saving always has.
  return Remember(QFileDialog::getSaveFileName(
      QApplication::activeWindow(), QString(), lastFolder_, QString::fromUtf8(kMapFileFilter),
      nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> QtUserPrompts::Remember(const QString& chosen) {
  if (chosen.isEmpty()) return std::nullopt;
  lastFolder_ = QFileInfo(chosen).absolutePath();
  return QFile::encodeName(chosen).toStdString();
}

UserPrompts& Prompts() {
  static QtUserPrompts realPrompts;
  return installedPrompts != nullptr ? *installedPrompts : realPrompts;
}

void InstallPrompts(UserPrompts* prompts) { installedPrompts = prompts; }
