// The tabs' own buttons: previous, next, focus and delete, per kind, acting on
// the tab's current object. Each is written once over the three kinds
// (editor/kinds/kinds.h).
#include "editor/busy_operation.h"
#include "editor/edit_actions.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";

}  // namespace

// Stepping away from a carried object puts it back first; stepping wraps round at
// both ends, chooses the object stepped to alone, as its number typed would, and
// refreshes the readouts whenever the kind has objects.
void TForm1::StepSelection(ObjectKind kind, int32_t step) {
  Guarded([&] {
    if (select_.Carrying(kind)) CancelAction();
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      const int32_t count = KindOf<Record>::System(level_).Count;
      if (count == 0) return;
      int32_t& current = selection_.Current(kind);
      if (step < 0) current = current > 1 && current <= count ? current - 1 : count;
      if (step > 0) current = current >= 1 && current < count ? current + 1 : 1;
      selection_.Choose(kind, {current});
      ShowSelection();
    });
  });
}

void TForm1::FocusSelection(ObjectKind kind) {
  Guarded([&] {
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      if (const Record* item = FindObject(KindOf<Record>::System(level_), selection_.Current(kind)))
        emit objectFocus(item->X, item->Y);
    });
  });
}

// While carrying, the targets are the carried ones, put back first so that one
// undo brings them back where they were picked up.
void TForm1::DeleteCurrent(ObjectKind kind) {
  Guarded([&] {
    const BusyOperation busy(StatusBar1, level_);
    CancelAction();
    const std::vector<int32_t> targets = selection_.TargetsOf(kind, CountOf(level_, kind));
    if (targets.empty()) {
      Prompts().ShowMessage(kCannotDelete);
      return;
    }
    DeleteObjects(document_, kind, targets);
    ShowToolResult();
  });
}

void TForm1::XiButton16Click() { StepSelection(ObjectKind::Sprite, -1); }
void TForm1::XiButton17Click() { StepSelection(ObjectKind::Sprite, +1); }
void TForm1::XiButton18Click() { FocusSelection(ObjectKind::Sprite); }
void TForm1::XiButton19Click() { DeleteCurrent(ObjectKind::Sprite); }
void TForm1::XiButton4Click() { StepSelection(ObjectKind::Generator, -1); }
void TForm1::XiButton5Click() { StepSelection(ObjectKind::Generator, +1); }
void TForm1::XiButton6Click() { FocusSelection(ObjectKind::Generator); }
void TForm1::XiButton8Click() { DeleteCurrent(ObjectKind::Generator); }
void TForm1::XiButton11Click() { StepSelection(ObjectKind::Gun, -1); }
void TForm1::XiButton10Click() { StepSelection(ObjectKind::Gun, +1); }
void TForm1::XiButton12Click() { FocusSelection(ObjectKind::Gun); }
void TForm1::XiButton15Click() { DeleteCurrent(ObjectKind::Gun); }
