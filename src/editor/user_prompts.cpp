/*
 * Shows the editor's questions as Qt dialogs over the active window and turns the answers into
 * plain values. Two-button questions go through AskTwoWays; the file dialogs end in Remember,
 * which keeps the folder and turns a cancelled dialog into nullopt. Message texts are UTF-8 while
 * paths are in the file system's encoding, so a path passes through ShownPath before it joins a
 * text. The dialogs are modal: a call returns once the designer has answered or closed the box.
 */
#include "editor/user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/kinds/kinds.h"
#include "editor/open_level_note.h"
#include "editor/save_target.h"

namespace {

constexpr int kRecoveryBoxWidth = 560;  // a level's path and its counts on one line

QString BoxTitle() { return QGuiApplication::applicationDisplayName(); }

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A path in the file system's encoding, for a message.
std::string ShownPath(const std::string& path) {
  // Decoded to a QString and given back as UTF-8, the form FromUtf8 expects of the whole message.
  // The result is for reading only; opening a file needs the original bytes.
  return QFile::decodeName(QByteArray::fromStdString(path)).toStdString();
}

// A question box with two buttons: true when `yes` was clicked. The default
// button is the one that loses nothing.
bool AskTwoWays(const std::string& question, const char* yes, const char* no, bool yesIsDefault) {
  QMessageBox box(QMessageBox::Question, BoxTitle(), FromUtf8(question), QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* yesButton = box.addButton(QString::fromUtf8(yes), QMessageBox::AcceptRole);
  QPushButton* noButton = box.addButton(QString::fromUtf8(no), QMessageBox::RejectRole);
  box.setDefaultButton(yesIsDefault ? yesButton : noButton);
  // Escape and the window's close button count as a click on `no`, so closing the box returns
  // false whichever button is the default.
  box.setEscapeButton(noButton);
  box.exec();
  // Compared by button, since exec() returns no meaningful standard code for buttons added with
  // custom texts.
  return box.clickedButton() == yesButton;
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
  // Reached by the cancel button and, as it is the escape button, by closing the box.
  return UnsavedChoice::Cancel;
}

std::optional<std::string> QtUserPrompts::ChooseMapToOpen() {
  // Until a file has been chosen lastFolder_ is empty, and Qt then starts in the working
  // directory.
  return Remember(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), lastFolder_,
                                               QString::fromUtf8(kMapFileFilter), nullptr,
                                               QFileDialog::DontUseNativeDialog));
}

std::optional<std::string> QtUserPrompts::ChooseMapToSave() {
  // The save asks about an existing file itself, once the name has its
  // extension, in the editor's own words.
  return Remember(QFileDialog::getSaveFileName(
      QApplication::activeWindow(), QString(), lastFolder_, QString::fromUtf8(kMapFileFilter),
      nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> QtUserPrompts::ChooseMapToSaveAt(const std::string& levelPath) {
  if (levelPath.empty()) return ChooseMapToSave();
  // Given a file's path in place of a folder, Qt opens the file's folder with its name already
  // filled in.
  return Remember(QFileDialog::getSaveFileName(
      QApplication::activeWindow(), QString(),
      QFile::decodeName(QByteArray::fromStdString(levelPath)), QString::fromUtf8(kMapFileFilter),
      nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite));
}

// One entry: a question box. Several: the question over a list to choose from,
// the newest chosen. Closing the box decides nothing: they are offered again.
RecoveryAnswer QtUserPrompts::AskRestore(const std::vector<RecoveryEntry>& entries) {
  // No entries, no dialog: the default answer is Later with entry 0.
  if (entries.empty()) return {};
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(BoxTitle());
  // The widgets made with new belong to the dialog, which deletes them when it leaves scope.
  auto* layout = new QVBoxLayout(&dialog);
  auto* question = new QLabel(FromUtf8(RecoveryQuestion(entries)), &dialog);
  question->setWordWrap(true);
  question->setMinimumWidth(kRecoveryBoxWidth);
  layout->addWidget(question);
  QListWidget* list = nullptr;
  if (entries.size() > 1) {
    list = new QListWidget(&dialog);
    // Rows are added in the order of `entries`, so a row's number is also the entry's index.
    for (const RecoveryEntry& entry : entries)
      list->addItem(FromUtf8(DescribeRecoveryEntry(entry)));
    list->setCurrentRow(0);
    layout->addWidget(list);
  }
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* restore =
      buttons->addButton(QString::fromUtf8(kRestoreButtonText), QDialogButtonBox::AcceptRole);
  QPushButton* discard = buttons->addButton(QString::fromUtf8(kDiscardRecoveryButtonText),
                                            QDialogButtonBox::DestructiveRole);
  layout->addWidget(buttons);
  restore->setDefault(true);
  RecoveryAnswer answer;
  // The lambdas capture locals by reference, which holds because exec() below blocks until the
  // dialog closes, while they are all still alive.
  QObject::connect(restore, &QPushButton::clicked, &dialog, [&] {
    answer.choice = RecoveryChoice::Restore;
    // Row 2 gives entry 2. Row 0, no current row (-1) and the single-entry box without a list all
    // leave entry at 0, so -1 never becomes a huge size_t.
    if (list != nullptr && list->currentRow() > 0) answer.entry = size_t(list->currentRow());
    dialog.accept();
  });
  QObject::connect(discard, &QPushButton::clicked, &dialog, [&] {
    answer.choice = RecoveryChoice::Discard;
    dialog.accept();
  });
  // The result code is not needed: only the two buttons change `answer`, so a closed dialog leaves
  // it at Later.
  dialog.exec();
  return answer;
}

ChangedFileChoice QtUserPrompts::AskReloadChangedFile(const std::string& path) {
  // The final false makes keeping the changes the default button, and closing the box gives Keep
  // too.
  return AskTwoWays(ReloadQuestion(path), kReloadButtonText, kKeepChangesButtonText, false)
             ? ChangedFileChoice::Reload
             : ChangedFileChoice::Keep;
}

bool QtUserPrompts::AskReplaceExistingFile(const std::string& path) {
  return AskTwoWays(ReplaceQuestion(path), kYesButtonText, kNoButtonText, false);
}

bool QtUserPrompts::AskOpenLevelOpenElsewhere(const std::string& path, int64_t pid) {
  return AskTwoWays(OpenElsewhereQuestion(path, pid), kOpenAnywayButtonText, kCancelButtonText,
                    false);
}

bool QtUserPrompts::AskOverwriteChangedFile(const std::string& path) {
  return AskTwoWays(OverwriteQuestion(path), kOverwriteButtonText, kCancelButtonText, false);
}

std::optional<std::string> QtUserPrompts::AskText(const std::string& question) {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), BoxTitle(),
                                             FromUtf8(question), QLineEdit::Normal, QString(), &ok);
  // `ok` tells a cancelled dialog from an empty line that was accepted; the latter returns an
  // empty string, not nullopt.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::string DescribeRecoveryEntry(const RecoveryEntry& entry) {
  const RecoveryInfo& info = entry.info;
  std::string text = info.levelPath.empty() ? std::string("уровень без имени")
                                            : "«" + ShownPath(info.levelPath) + "»";
  // Shown in the designer's local time, whatever time zone savedAt is held in.
  text += ", " + info.savedAt.toLocalTime().toString("dd.MM.yyyy HH:mm:ss").toStdString();
  // A sidecar gives every kind's count, or none is known.
  if (info.counts.front() >= 0) {
    // Counts are looked up by RecordIndex, so each stays with its own kind whatever order the
    // kinds are visited in. The check above reads only the first count, so one unknown count must
    // mean that all are unknown.
    ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
      text += std::string(", ") + KindOf<Record>::kCounted + ": " +
              std::to_string(info.counts[RecordIndex<Record>()]);
    });
  }
  return text;
}

std::string RecoveryQuestion(const std::vector<RecoveryEntry>& entries) {
  // A single level is described in the question itself; several are described in the list's rows,
  // so the question only asks for a choice.
  if (entries.size() == 1) {
    return "Редактор закрылся, не сохранив изменения: " + DescribeRecoveryEntry(entries[0]) +
           ".\nВосстановить уровень?";
  }
  return "Редактор закрылся, не сохранив изменения в нескольких уровнях.\n"
         "Выберите уровень, который нужно восстановить; остальные будут предложены "
         "при следующем запуске.";
}

std::string ReloadQuestion(const std::string& path) {
  return "Файл уровня «" + ShownPath(path) +
         "» изменён другой программой.\nЗагрузить его заново? Несохранённые изменения будут "
         "потеряны.";
}

std::string OverwriteQuestion(const std::string& path) {
  return "Файл «" + ShownPath(path) +
         "» изменён другой программой после того, как уровень был загружен или сохранён.\n"
         "Записать уровень поверх него?";
}

// Shared end of the file dialogs. Choosing /maps/a.map makes /maps the next starting folder, even
// if the file then fails to open or save; cancelling leaves the folder as it was.
std::optional<std::string> QtUserPrompts::Remember(const QString& chosen) {
  if (chosen.isEmpty()) return std::nullopt;
  lastFolder_ = QFileInfo(chosen).absolutePath();
  // Back to the file system's encoding, the reverse of the decodeName used for showing a path.
  return QFile::encodeName(chosen).toStdString();
}
