// The level view's events go to the current mode's tool (editor/place_tool.h,
// editor/select_tool.h); around them: Ctrl+A selects all of a kind, the
// right-click menu, the Delete key, and a number typed into a tab's number box
// selects that object.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "editor/busy_operation.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"
#include "editor/view_tool.h"

ViewTool& TForm1::Tool() { return tools_.ToolFor(session_.EditorMode); }

ViewPointer TForm1::Pointer(bool shift, bool alt) const {
  return ViewPointer{session_.Cursor.picked, session_.Cursor.world, shift, alt};
}

void TForm1::ShowToolResult() {
  ShowSelection();
  ShowHistoryActions();
  StatusTool->setText(QString::fromStdString(Tool().StatusText()));
}

// A press, release or click may drop what is carried: as long as the carry is large.
int64_t TForm1::CarriedObjects() const {
  return select_.Carried() != nullptr ? int64_t(select_.Carried()->Moves.size()) : 0;
}

void TForm1::PressOnView(bool shift, bool alt) {
  Guarded([this, shift, alt] {
    const BusyOperation busy(StatusBar1, CarriedObjects());
    Tool().Press(Pointer(shift, alt));
    ShowToolResult();
  });
}

void TForm1::ReleaseOnView(bool dragged, bool inside) {
  Guarded([this, dragged, inside] {
    const BusyOperation busy(StatusBar1, CarriedObjects());
    Tool().Release(Pointer(), dragged, inside);
    ShowToolResult();
  });
}

void TForm1::Panel3Click() {
  Guarded([this] {
    const BusyOperation busy(StatusBar1, CarriedObjects());
    Tool().Click(Pointer());
    ShowToolResult();
  });
}

void TForm1::FollowCursor() {
  // Only a handle's drag asks for Shift as it goes (the turn's steps), and says
  // how far it has scaled or turned.
  const bool transforming = select_.Transforming();
  if (transforming)
    select_.SetShiftHeld(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
  Tool().Follow(session_.Cursor.world);
  if (transforming) StatusTool->setText(QString::fromStdString(select_.StatusText()));
}

bool TForm1::CancelAction() {
  const bool cancelled = tools_.CancelAll();
  if (cancelled) ShowToolResult();
  return cancelled;
}

// Arrows with nothing chosen in a selection mode say so, as the Edit actions do.
void TForm1::Nudge(float dx, float dy, bool repeated) {
  Guarded([&] {
    const auto kind = SelectionKindOf(session_.EditorMode);
    const size_t chosen = kind ? selection_.ChosenOf(*kind, CountOf(level_, *kind)).size() : 0;
    if (kind && !select_.Grabbing() && chosen == 0) {
      Note(QString::fromUtf8(kNothingChosen));
      return;
    }
    const BusyOperation busy(StatusBar1, int64_t(chosen));
    Tool().Nudge(dx, dy, repeated);
    ShowSelection();
  });
}

// A handle's drag follows the level plane, as a carry does.
PickTarget TForm1::ViewPickTarget() const {
  return PickTargetOf(session_, select_.Grabbing() || select_.Transforming());
}

PickTarget TForm1::MenuPickTarget() const {
  if (select_.Grabbing()) return ViewPickTarget();
  if (!session_.Kinds.Pickable(KindInHand())) return PickTarget::Nothing;
  return ForRecordKind(KindInHand(), []<class Record>(std::type_identity<Record>) {
    return KindOf<Record>::kPicks;
  });
}

// The selection of the kind in hand: the carried objects are the selection of
// their kind, and a selection mode shows its own kind's, whatever tab is on show.
SelectionOutline TForm1::ViewOutline() const {
  const ObjectKind kind = KindInHand();
  if (!session_.Kinds.Shown(kind)) return OutlineOf(ObjectSelection{}, kind, select_.Band());
  SelectionOutline outline = OutlineOf(selection_, kind, select_.Band());
  // The object a click would take gets a faint outline (hover), while nothing
  // else is going on; a chosen one has its outline already.
  const auto hoverKind = SelectionKindOf(session_.EditorMode);
  const int32_t picked = session_.Cursor.picked;
  if (hoverKind && session_.Kinds.Pickable(*hoverKind) && session_.CursorInView &&
      !select_.Busy() && picked >= 1 && picked <= CountOf(level_, *hoverKind) &&
      !selection_.IsChosen(*hoverKind, picked))
    outline.hovered = picked;
  if (const std::optional<HandleFrame> frame = select_.Handles()) {
    outline.handles.shown = true;
    for (size_t i = 0; i < frame->corners.size(); ++i)
      outline.handles.corners[i] = {float(frame->corners[i].x), float(frame->corners[i].y)};
    outline.handles.rotateHandle = {float(frame->rotateHandle.x), float(frame->rotateHandle.y)};
  }
  return outline;
}

ObjectKind TForm1::KindInHand() const {
  if (const CarriedObject* carried = select_.Carried()) return carried->Kind;
  if (const auto kind = SelectionKindOf(session_.EditorMode)) return *kind;
  return ShownKind();
}

// Whatever the tool, a right click on an object of the kind in hand that is not
// chosen chooses it alone first, so the menu acts on what was clicked; on empty
// space, or while carrying, the choice stays. Then the tool sees the press and
// builds the menu from its items.
void TForm1::ShowViewMenu(const QPoint& global) {
  Guarded([this, &global] {
    const ViewPointer pointer = Pointer();
    const ObjectKind kind = KindInHand();
    const bool onObject = ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
      return NamesObject(KindOf<Record>::System(document_.Content()), pointer.picked);
    });
    if (!select_.Carried() && onObject && !selection_.IsChosen(kind, pointer.picked))
      selection_.Choose(kind, {pointer.picked});
    Tool().RightPress(pointer);
    ShowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<ToolMenuItem, QAction*> actions[] = {
        {ToolMenuItem::Cut, Cut1},
        {ToolMenuItem::Copy, Copy1},
        {ToolMenuItem::Paste, Paste1},
        {ToolMenuItem::Duplicate, Duplicate1},
        {ToolMenuItem::Delete, Delete1},
        {ToolMenuItem::SelectAll, SelectAll1},
        {ToolMenuItem::BringToFront, BringToFront1},
        {ToolMenuItem::BringForward, BringForward1},
        {ToolMenuItem::SendBackward, SendBackward1},
        {ToolMenuItem::SendToBack, SendToBack1},
    };
    for (const ToolMenuItem item : Tool().MenuItems()) {
      if (item == ToolMenuItem::Separator) {
        menu->addSeparator();
      } else if (item == ToolMenuItem::Cancel) {
        QAction* cancel = menu->addAction(QStringLiteral("Cancel"));
        cancel->setShortcut(QKeySequence(Qt::Key_Escape));
        cancel->setEnabled(Tool().Busy());
        connect(cancel, &QAction::triggered, this, [this] { Guarded([this] { CancelAction(); }); });
      } else {
        for (const auto& [known, action] : actions)
          if (known == item) menu->addAction(action);
      }
    }
    AddCrowdEntries(menu, kind, pointer);
    menu->popup(global);
  });
}

void TForm1::SelectObjects(ObjectKind kind, const std::vector<int32_t>& numbers) {
  Guarded([&] {
    if (select_.Carrying(kind)) CancelAction();
    selection_.Choose(kind, numbers);
    ShowSelection();
    ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
      if (const Record* first =
              FindObject(KindOf<Record>::System(level_), selection_.Current(kind)))
        emit objectFocus(first->X, first->Y);
    });
  });
}
