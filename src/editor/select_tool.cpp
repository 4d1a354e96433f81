#include "editor/select_tool.h"

#include <algorithm>
#include <utility>

#include "editor/crowd_pick.h"
#include "editor/edit_session.h"
#include "editor/level_commands.h"
#include "platform/number_text.h"

SelectTool::SelectTool(LevelDocument& document, EditSession& session, EditAtDrop editAtDrop)
    : document_(document), session_(session), editAtDrop_(std::move(editAtDrop)) {}

std::optional<ObjectKind> SelectTool::Kind() const { return SelectionKindOf(session_.EditorMode); }

bool SelectTool::OnObject(ObjectKind kind, int32_t picked) const {
  return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    return NamesObject(KindOf<Record>::System(document_.Content()), picked);
  });
}

void SelectTool::Press(const ViewPointer& pointer) {
  gesture_ = Gesture::Click;
  hintShown_ = false;
  const auto kind = Kind();
  if (!kind || carried_) return;
  // Handles first, with Shift too: Shift held from the press steps the turn.
  if (StartHandleDrag(pointer)) {
    gesture_ = Gesture::Handle;
    return;
  }
  const bool onObject = OnObject(*kind, pointer.picked);
  if (pointer.alt) {
    // A band whatever is under the press; let go unmoved, it is the Alt+click.
    const TPoint2f at{pointer.world.x, pointer.world.y};
    band_ = RubberBand{true, at, at};
    gesture_ = Gesture::AltPress;
  } else if (pointer.shift) {
    if (onObject) Toggle(*kind, pointer.picked);
    gesture_ = Gesture::Toggled;
  } else if (onObject) {
    PickUp(*kind, pointer);
    gesture_ = Gesture::PickedUp;
  } else {
    const TPoint2f at{pointer.world.x, pointer.world.y};
    band_ = RubberBand{true, at, at};
    gesture_ = Gesture::Band;
  }
}

// Each frame shows the carried objects afresh from where they were picked up, so
// putting them back, or dropping them, starts from the level exactly as it was.
void SelectTool::Follow(const TPoint3f& world) {
  if (band_.shown) band_.to = {world.x, world.y};
  if (handleDrag_) handleDrag_->Follow({world.x, world.y}, shiftHeld_, session_.WorldPerPixel);
  if (!carried_) return;
  CarriedObject& carried = *carried_;
  ForRecordKind(carried.Kind, [&]<class Record>(std::type_identity<Record>) {
    if (carried.Shown) document_.HideMoves<Record>(carried.Moves, carried.RowsBefore);
    const CarryShift shift =
        CarryShiftFor(DragGrid(session_), carried.Moves.front().from, carried.Grab, world);
    for (ObjectMove& move : carried.Moves) move.to = CarriedPlaceFor(move.from, shift);
    carried.RowsBefore = document_.ShowMoves<Record>(carried.Moves);
    carried.Shown = true;
  });
}

// After a press that picked objects up, a drag drops them where they were let go
// and a click leaves them following the cursor until the next click. A rubber
// band dragged open selects what it spans. Otherwise the release is the click,
// on the view only.
void SelectTool::Release(const ViewPointer& pointer, bool dragged, bool inside) {
  switch (std::exchange(gesture_, Gesture::Click)) {
    case Gesture::PickedUp:
      if (dragged) {
        Drop();
      } else if (clickSelects_ && carried_) {
        // A click, not a drag: nothing moves, and the object is chosen alone.
        const CarriedObject& carried = *carried_;
        const ObjectKind kind = carried.Kind;
        const int32_t number = carried.Number;
        PutBack();
        ChooseAlone(kind, number);
        ClickDone();
      } else {
        ClickDone();
      }
      return;
    case Gesture::Band:
      if (Kind()) {
        if (dragged) {
          SelectInBand(*Kind());
        } else {
          document_.Selection().ClearChoice(*Kind());
        }
      }
      band_ = RubberBand{};
      return;
    case Gesture::AltPress:
      if (Kind()) {
        if (dragged) {
          SelectInBand(*Kind());
        } else {
          ChooseNextInCrowd(*Kind(), pointer);
        }
      }
      band_ = RubberBand{};
      return;
    case Gesture::Handle:
      // A click on a handle changes nothing, whatever the pointer's slop.
      if (dragged)
        handleDrag_->Finish();
      else
        handleDrag_->Cancel();
      handleDrag_.reset();
      return;
    case Gesture::Toggled:
    case Gesture::Cancelled:  // Cancel ended it while the button was down
      return;
    case Gesture::Click:
      break;
  }
  if (carried_ || inside) Click(pointer);
}

// One click either drops the carried objects or picks up the one under the
// cursor: while carrying, the pick pass draws no objects, so none is under it.
void SelectTool::Click(const ViewPointer& pointer) {
  if (carried_) {
    Drop();
    return;
  }
  const auto kind = Kind();
  if (!kind) return;
  if (!OnObject(*kind, pointer.picked)) {
    document_.Selection().ClearChoice(*kind);
    return;
  }
  if (clickSelects_) {
    ChooseAlone(*kind, pointer.picked);
  } else {
    PickUp(*kind, pointer);
  }
  ClickDone();
}

void SelectTool::ChooseAlone(ObjectKind kind, int32_t number) {
  document_.Selection().Choose(kind, {number});
}

// The objects under the pointer as the frame drew them, topmost first.
void SelectTool::ChooseNextInCrowd(ObjectKind kind, const ViewPointer& pointer) {
  // The crowd is found from the level, not the pick pass: a hidden or locked kind is out of reach.
  if (!session_.Kinds.Pickable(kind)) return;
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(document_.Content());
    const std::vector<int32_t> under =
        ObjectsUnderPoint(system, TPoint2f{pointer.world.x, pointer.world.y}, session_.DrawnRows);
    if (const auto next = NextInCrowd(under, document_.Selection().ChosenOf(kind, system.Count)))
      ChooseAlone(kind, *next);
  });
}

void SelectTool::ClickDone() {
  if (hintGiven_) return;
  hintGiven_ = hintShown_ = true;
}

void SelectTool::PickUp(ObjectKind kind, const ViewPointer& pointer) {
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(document_.Content());
    // The grabbed object comes first, and is current: the tab shows it.
    ObjectSelection& selection = document_.Selection();
    std::vector<int32_t> numbers{pointer.picked};
    if (selection.IsChosen(kind, pointer.picked))
      for (const int32_t n : selection.ChosenOf(kind, system.Count))
        if (n != pointer.picked) numbers.push_back(n);
    selection.Choose(kind, numbers);
    selection.Current(kind) = pointer.picked;
    CarriedObject carried{kind, pointer.picked, pointer.world, {}, false, {}};
    carried.Moves.reserve(numbers.size());
    for (const int32_t n : numbers) {
      const Record& item = system.Items[n - 1];
      const TPoint3f place{item.X, item.Y, item.Z};
      carried.Moves.push_back({n, place, place});
    }
    carried_ = std::move(carried);
  });
}

// The drop is one undo step, with what the tab adds to it.
void SelectTool::Drop() {
  if (!carried_) return;
  DropEdit added;
  if (editAtDrop_) {
    added = editAtDrop_(carried_->Kind, carried_->Number);
    if (added.refused) return;
  }
  CarriedObject carried = std::move(*carried_);
  carried_.reset();
  ForRecordKind(carried.Kind, [&]<class Record>(std::type_identity<Record>) {
    if (carried.Shown) document_.HideMoves<Record>(carried.Moves, carried.RowsBefore);
    if (!added.edit) {
      document_.Move<Record>(carried.Moves);
      return;
    }
    document_.BeginStep(CommandText<Record>("Move"));
    document_.Move<Record>(carried.Moves);
    added.edit(carried.Moves);
    document_.EndStep();
  });
}

void SelectTool::PutBack() {
  if (!carried_) return;
  const CarriedObject carried = std::move(*carried_);
  carried_.reset();
  if (carried.Shown)
    ForRecordKind(carried.Kind, [&]<class Record>(std::type_identity<Record>) {
      document_.HideMoves<Record>(carried.Moves, carried.RowsBefore);
    });
}

bool SelectTool::Cancel() {
  if (gesture_ != Gesture::Click) gesture_ = Gesture::Cancelled;
  const bool busy = band_.shown || carried_ || handleDrag_;
  band_ = RubberBand{};
  if (handleDrag_) handleDrag_->Cancel();
  handleDrag_.reset();
  PutBack();
  return busy;
}

std::string SelectTool::StatusText() const {
  if (handleDrag_) {
    const SpriteTransform& t = handleDrag_->Transform();
    if (handleDrag_->Handle() == FrameHandle::Rotate)
      return "Поворот на " + FormatReadout(t.degrees) + "°, с Shift шагами по 15°; Esc отменяет";
    return "Масштаб " + FormatReadout(t.scale) + "; Esc отменяет";
  }
  std::string text;
  if (carried_) {
    text = "Клик ставит на место, Esc возвращает обратно";
  } else if (band_.shown) {
    text = "Рамка выбирает объекты, Esc отменяет";
  } else if (clickSelects_) {
    text =
        "Клик выбирает, перетаскивание двигает, Shift+клик добавляет к выбору, рамка выбирает, "
        "Alt+клик перебирает объекты под курсором";
  } else {
    text =
        "Клик или перетаскивание берёт объект, Shift+клик добавляет к выбору, рамка выбирает, "
        "Alt+клик перебирает объекты под курсором";
  }
  if (hintShown_)
    text +=
        clickSelects_
            ? ". Чтобы клик брал объект: Edit > Preferences, «A click picks up the object»"
            : ". Чтобы клик только выбирал: Edit > Preferences, «A click selects, a drag moves»";
  return text;
}

void SelectTool::Nudge(float dx, float dy, bool repeated) {
  const auto kind = Kind();
  // A handle's drag holds its sprites' rows as it found them: no move meanwhile.
  if (!kind || carried_ || handleDrag_) return;
  ForRecordKind(*kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(document_.Content());
    const std::vector<int32_t> numbers = document_.Selection().ChosenOf(*kind, system.Count);
    if (numbers.empty()) return;
    // On the grid the first chosen steps from line to line; the others follow.
    const Record& first = system.Items[numbers.front() - 1];
    document_.Nudge<Record>(numbers, GridNudge(session_.Grid, first.X, dx),
                            GridNudge(session_.Grid, first.Y, dy), repeated);
  });
}

void SelectTool::Toggle(ObjectKind kind, int32_t number) {
  document_.Selection().Toggle(kind, number);
}

void SelectTool::SelectInBand(ObjectKind kind) {
  if (!session_.Kinds.Pickable(kind)) {
    document_.Selection().ClearChoice(kind);  // a band over a locked kind chooses none of it
    return;
  }
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    document_.Selection().Choose(kind,
                                 ObjectsInBand(KindOf<Record>::System(document_.Content()), band_));
  });
}

std::optional<HandleFrame> SelectTool::Handles() const {
  if (handleDrag_) return handleDrag_->Frame();
  if (Kind() != ObjectKind::Sprite || carried_ || band_.shown ||
      !session_.Kinds.Pickable(ObjectKind::Sprite))
    return std::nullopt;
  // No frame before the view has told how large a pixel is, nor round a choice
  // its handles would cover whole: a press there picks the sprites up.
  const double pixel = session_.WorldPerPixel;
  if (!(pixel > 0)) return std::nullopt;
  const auto& sprites = document_.Content().SpriteSystem;
  std::optional<HandleFrame> frame = FrameAround(
      sprites, document_.Selection().ChosenOf(ObjectKind::Sprite, sprites.Count), pixel);
  if (frame && std::max(frame->corners[2].x - frame->corners[0].x,
                        frame->corners[2].y - frame->corners[0].y) < kSmallestFramePx * pixel)
    return std::nullopt;
  return frame;
}

// A press on a handle of the frame round the chosen sprites starts its drag.
bool SelectTool::StartHandleDrag(const ViewPointer& pointer) {
  const std::optional<HandleFrame> frame = Handles();
  if (!frame) return false;
  const WorldPoint at{pointer.world.x, pointer.world.y};
  const FrameHandle handle = HandleAt(*frame, at, session_.WorldPerPixel);
  if (handle == FrameHandle::None) return false;
  const auto& sprites = document_.Content().SpriteSystem;
  handleDrag_.emplace(document_, document_.Selection().ChosenOf(ObjectKind::Sprite, sprites.Count),
                      *frame, handle, at);
  return true;
}
