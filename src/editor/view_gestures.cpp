// The level view's events go to the current mode's tool (editor/place_tool.h,
// editor/select_tool.h); around them: Ctrl+A selects all of a kind, the
// right-click menu, the Delete key, and a number typed into a tab's number box
// selects that object.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "editor/error_report.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"
#include "editor/view_tool.h"

ViewTool& TForm1::Tool() {
  if (SelectionKindOf(session_.EditorMode)) return select_;
  return place_;
}

ViewPointer TForm1::Pointer(bool shift) const {
  return ViewPointer{session_.Cursor.picked, session_.Cursor.world, shift};
}

void TForm1::ShowToolResult() {
  ShowSelection();
  ShowHistoryActions();
}

void TForm1::PressOnView(bool shift) {
  Guarded([this, shift] {
    Tool().Press(Pointer(shift));
    ShowToolResult();
  });
}

void TForm1::ReleaseOnView(bool dragged, bool inside) {
  Guarded([this, dragged, inside] {
    Tool().Release(Pointer(), dragged, inside);
    ShowToolResult();
  });
}

void TForm1::Panel3Click() {
  Guarded([this] {
    Tool().Click(Pointer());
    ShowToolResult();
  });
}

void TForm1::FollowCursor() { Tool().Follow(session_.Cursor.world); }

// Only the selection tool holds anything a gesture began.
bool TForm1::CancelAction() {
  const bool cancelled = select_.Cancel();
  if (cancelled) ShowToolResult();
  return cancelled;
}

void TForm1::Nudge(float dx, float dy, bool repeated) {
  Guarded([&] {
    Tool().Nudge(dx, dy, repeated);
    ShowSelection();
  });
}

PickTarget TForm1::ViewPickTarget() const { return PickTargetOf(session_, select_.Grabbing()); }

// The selection of the kind in hand: the carried objects are the selection of
// their kind, and a selection mode shows its own kind's, whatever tab is on show.
SelectionOutline TForm1::ViewOutline() const {
  return OutlineOf(selection_, KindInHand(), select_.Band());
}

ObjectKind TForm1::KindInHand() const {
  if (const CarriedObject* carried = select_.Carried()) return carried->Kind;
  if (const auto kind = SelectionKindOf(session_.EditorMode)) return *kind;
  return ShownKind();
}

// A right click on an object of the selection mode's kind that is not chosen
// chooses it alone first, so the menu acts on what is under the pointer; on
// empty space it acts on the choice as it is.
void TForm1::ShowViewMenu(const QPoint& global) {
  Guarded([this, &global] {
    const int32_t picked = session_.Cursor.picked;
    if (const auto kind = SelectionKindOf(session_.EditorMode); kind && !select_.Grabbing()) {
      const bool onObject = picked >= 1 && picked <= CountOf(level_, *kind);
      if (onObject && !selection_.IsChosen(*kind, picked)) {
        selection_.Choose(*kind, {picked});
        ShowSelection();
      }
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : {Cut1, Copy1, Paste1, Duplicate1}) menu->addAction(action);
    menu->addSeparator();
    menu->addAction(Delete1);
    menu->addAction(SelectAll1);
    menu->addSeparator();
    for (QAction* action : {BringToFront1, BringForward1, SendBackward1, SendToBack1})
      menu->addAction(action);
    menu->addSeparator();
    QAction* cancel = menu->addAction(QStringLiteral("Cancel"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel->setEnabled(select_.Grabbing() || select_.Band().shown);
    connect(cancel, &QAction::triggered, this, [this] { Guarded([this] { CancelAction(); }); });
    menu->popup(global);
  });
}

void TForm1::SelectTypedNumber(ObjectKind kind, QLineEdit* box) {
  Guarded([&] {
    if (const auto number = ReadNumberField(box, 1, CountOf(level_, kind)))
      SelectObjects(kind, {*number});
  });
}

void TForm1::SelectObjects(ObjectKind kind, const std::vector<int32_t>& numbers) {
  Guarded([&] {
    if (select_.Carrying(kind)) CancelAction();
    selection_.Choose(kind, numbers);
    ShowSelection();
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      if (const Record* first =
              FindObject(KindOf<Record>::System(level_), selection_.Current(kind)))
        emit objectFocus(first->X, first->Y);
    });
  });
}
