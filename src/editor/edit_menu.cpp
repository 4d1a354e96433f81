// The window's Edit menu: undo and redo with the history's texts, and the
// actions over the choice (editor/edit_actions.h), each guarded.
#include <QAction>
#include <QStatusBar>
#include <QTabWidget>

#include "editor/busy_operation.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"

// While an object is carried, undo is its put-back, and there is nothing to redo.
void TForm1::ShowHistoryActions() {
  // Carried() is tested before its Kind is read. During a carry the label is that of a move of the
  // carried kind, although the history holds no such command yet.
  const QString undoText = select_.Carried()
                               ? ForRecordKind(select_.Carried()->Kind,
                                               []<class Record>(std::type_identity<Record>) {
                                                 return CommandText<Record>("Move");
                                               })
                               : document_.UndoText();
  // The text doubles as the enabled state: it is empty only when there is nothing to take back, so
  // a carry can be undone even with an empty history.
  Undo1->setEnabled(!undoText.isEmpty());
  Undo1->setText(undoText.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + undoText);
  const bool canRedo = !select_.Grabbing() && document_.History().canRedo();
  const QString redoText = document_.History().redoText();
  Redo1->setEnabled(canRedo);
  Redo1->setText(canRedo ? QStringLiteral("Redo ") + redoText : QStringLiteral("Redo"));
}

void TForm1::Undo1Click() {
  Guarded([this] {
    // A named local, so it lasts until the lambda ends and covers the refresh as well as the undo.
    const BusyOperation busy(StatusBar1, level_);
    // CancelAction returns true when it ended a carry or a band. That uses up the press, and the
    // last recorded command stays done.
    if (!CancelAction()) document_.Undo();
    ShowToolResult();
  });
}

void TForm1::Redo1Click() {
  Guarded([this] {
    const BusyOperation busy(StatusBar1, level_);
    // The result does not matter here: a carry is put back first so that the redo starts from the
    // level the history knows, since showing a carry records nothing.
    CancelAction();
    document_.Redo();
    ShowToolResult();
  });
}

// The choice is the document's to give back, once the whole step is undone.
void TForm1::ShowAffected(ObjectKind kind, int32_t number) {
  ShowTabOf(kind);
  // The number is 0 when no object of the kind is left. Only the current object is set; the chosen
  // ones are not touched here.
  selection_.Current(kind) = number;
  ShowSelection();
}

void TForm1::Cut1Click() {
  Guarded([this] {
    const BusyOperation busy(StatusBar1, level_);
    actions_.Cut();
  });
}

void TForm1::Copy1Click() {
  Guarded([this] { actions_.Copy(); });
}

void TForm1::Paste1Click() {
  Guarded([this] {
    const BusyOperation busy(StatusBar1, level_);
    actions_.Paste();
  });
}

void TForm1::Duplicate1Click() {
  Guarded([this] {
    const BusyOperation busy(StatusBar1, level_);
    actions_.Duplicate();
  });
}

void TForm1::Delete1Click() {
  Guarded([this] {
    const BusyOperation busy(StatusBar1, level_);
    actions_.Delete();
  });
}

int64_t TForm1::ChosenSprites() const {
  return int64_t(selection_.ChosenOf(ObjectKind::Sprite, level_.SpriteSystem.Count).size());
}

void TForm1::SelectAll1Click() {
  Guarded([this] { actions_.SelectAll(); });
}

bool TForm1::ClearChoice() {
  // Stays false unless the guarded call runs to its end, so a failed clear is reported as nothing
  // cleared.
  bool cleared = false;
  Guarded([&] { cleared = actions_.ClearChoice(); });
  return cleared;
}

void TForm1::Note(const QString& text) { StatusBar1->showMessage(text, kStatusNoteMs); }

void TForm1::TakeInHand(ObjectKind kind) {
  ShowTabOf(kind);
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    // Skipped when the kind's selection mode is already on, so a paste or duplicate there does not
    // enter the mode again.
    if (session_.EditorMode != KindOf<Record>::kSelectMode) EnterMode(KindOf<Record>::kSelectMode);
  });
}
