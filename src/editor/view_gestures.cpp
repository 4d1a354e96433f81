// The level view beyond a plain click: a press on an object in a selection mode
// picks it up, so a drag carries it to where the button is let go; the right-click
// menu; the Delete key; the arrow keys nudge the selected object; a number typed
// into a tab's number box selects that object.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <utility>

#include "editor/error_report.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"

void TForm1::PressOnView() {
  Guarded([this] {
    pressPickedUp_ = false;
    const auto kind = SelectionKindOf(session_.EditorMode);
    if (!kind || session_.Grabbing()) return;
    ClickSelect(*kind);
    pressPickedUp_ = session_.Grabbing();
  });
}

// After a press that picked an object up, a drag drops it where it was let go and
// a click leaves it following the cursor until the next click, as described for
// clicks. Otherwise the release is the click, on the view only; a drag over empty
// space in a selection mode picks nothing.
void TForm1::ReleaseOnView(bool dragged, bool inside) {
  Guarded([this, dragged, inside] {
    if (std::exchange(pressPickedUp_, false)) {
      if (dragged) DropCarried();
      return;
    }
    if (!session_.Grabbing() && (!inside || (dragged && SelectionKindOf(session_.EditorMode))))
      return;
    Panel3Click();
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
    QAction* cancel = menu->addAction(QStringLiteral("Cancel"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel->setEnabled(session_.Grabbing());
    connect(cancel, &QAction::triggered, this, [this] { Guarded([this] { CancelCarry(); }); });
    menu->popup(global);
  });
}

void TForm1::Nudge(float dx, float dy, bool repeated) {
  Guarded([&] {
    const auto kind = SelectionKindOf(session_.EditorMode);
    if (!kind || session_.Grabbing()) return;
    const int32_t number = session_.Selected(*kind);
    ForKind(*kind, [&]<class Record>(std::type_identity<Record>) {
      if (FindObject(KindOf<Record>::System(level_), number) == nullptr) return;
      document_.Nudge<Record>(number, dx, dy, repeated);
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
      session_.Selected(kind) = *number;
      ShowSelection();
      emit cameraFocus(system.Items[*number - 1].Y);
    });
  });
}
