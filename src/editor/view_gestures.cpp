// The level view beyond a plain click: a press on an object in a selection mode
// picks it up, so a drag carries it to where the button is let go; Shift+click and
// a rubber band select several objects, Ctrl+A all of a kind; the right-click
// menu; the Delete key; the arrow keys nudge the selection; a number typed into a
// tab's number box selects that object.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "editor/error_report.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"

// In a selection mode a press on an object picks it up (with the rest of the
// selection when it is selected), Shift+press adds it to the selection or takes it
// out, and a press on empty space starts a rubber band.
void TForm1::PressOnView(bool shift) {
  Guarded([this, shift] {
    press_ = Press::Click;
    const auto kind = SelectionKindOf(session_.EditorMode);
    if (!kind || session_.Grabbing()) return;
    const int32_t picked = session_.Cursor.picked;
    const bool onObject = ForKind(*kind, [&]<class Record>(std::type_identity<Record>) {
      return NamesObject(KindOf<Record>::System(level_), picked);
    });
    if (shift) {
      if (onObject) ToggleSelected(*kind, picked);
      press_ = Press::Toggled;
    } else if (onObject) {
      ClickSelect(*kind);
      if (session_.Grabbing()) press_ = Press::PickedUp;
    } else {
      const TPoint2f at{session_.Cursor.world.x, session_.Cursor.world.y};
      session_.Band = RubberBand{true, at, at};
      press_ = Press::Band;
    }
  });
}

// After a press that picked objects up, a drag drops them where they were let go
// and a click leaves them following the cursor until the next click. A rubber band
// dragged open selects what it spans. Otherwise the release is the click, on the
// view only.
void TForm1::ReleaseOnView(bool dragged, bool inside) {
  Guarded([this, dragged, inside] {
    switch (std::exchange(press_, Press::Click)) {
      case Press::PickedUp:
        if (dragged) DropCarried();
        return;
      case Press::Band:
        if (dragged) SelectInBand(session_.Band);
        session_.Band = RubberBand{};
        return;
      case Press::Toggled:
      case Press::Cancelled:  // Escape ended it while the button was down
        return;
      case Press::Click:
        break;
    }
    if (!session_.Grabbing() && !inside) return;
    Panel3Click();
  });
}

void TForm1::ToggleSelected(ObjectKind kind, int32_t number) {
  ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
    std::vector<int32_t> numbers = session_.SelectionOf(kind, KindOf<Record>::System(level_).Count);
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    at != numbers.end() ? (void)numbers.erase(at) : numbers.push_back(number);
    session_.Select(kind, numbers);
  });
  ShowSelection();
}

void TForm1::SelectInBand(const RubberBand& band) {
  const auto kind = SelectionKindOf(session_.EditorMode);
  if (!kind) return;
  ForKind(*kind, [&]<class Record>(std::type_identity<Record>) {
    session_.Select(*kind, ObjectsInBand(KindOf<Record>::System(level_), band));
  });
  ShowSelection();
}

void TForm1::SelectAll1Click() {
  Guarded([this] {
    const ObjectKind kind = KindInHand();
    PutBackCarried();
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      std::vector<int32_t> all(size_t(KindOf<Record>::System(level_).Count));
      std::iota(all.begin(), all.end(), 1);
      session_.Select(kind, all);
    });
    ShowSelection();
  });
}

ObjectKind TForm1::KindInHand() const {
  if (session_.Carried) return session_.Carried->Kind;
  if (const auto kind = SelectionKindOf(session_.EditorMode)) return *kind;
  return ShownKind();
}

void TForm1::Delete1Click() { DeleteSelection(KindInHand()); }

void TForm1::ShowViewMenu(const QPoint& global) {
  Guarded([this, &global] {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(Delete1);
    menu->addAction(SelectAll1);
    QAction* cancel = menu->addAction(QStringLiteral("Cancel"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel->setEnabled(session_.Grabbing());
    connect(cancel, &QAction::triggered, this, [this] { Guarded([this] { CancelAction(); }); });
    menu->popup(global);
  });
}

void TForm1::Nudge(float dx, float dy, bool repeated) {
  Guarded([&] {
    const auto kind = SelectionKindOf(session_.EditorMode);
    if (!kind || session_.Grabbing()) return;
    ForKind(*kind, [&]<class Record>(std::type_identity<Record>) {
      const std::vector<int32_t> numbers =
          session_.SelectionOf(*kind, KindOf<Record>::System(level_).Count);
      if (numbers.empty()) return;
      document_.Nudge<Record>(numbers, dx, dy, repeated);
      ShowSelection();
    });
  });
}

void TForm1::SelectTypedNumber(ObjectKind kind, QLineEdit* box) {
  Guarded([&] {
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      const auto& system = KindOf<Record>::System(level_);
      const auto number = ReadNumberField(box, 1, system.Count);
      if (!number) return;
      if (session_.Carrying(kind)) PutBackCarried();
      session_.Select(kind, {*number});
      ShowSelection();
      emit cameraFocus(system.Items[*number - 1].Y);
    });
  });
}
