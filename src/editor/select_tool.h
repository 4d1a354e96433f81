// The tool of the three selection modes, for the mode's kind: a press on an
// object picks it up (with the rest of the selection when it is selected) and a
// drag carries it to where the button comes up; a click picks up and the next
// click drops (click, carry, click). Shift+click adds an object to the selection
// or takes it out; a press on empty space and a drag draw a rubber band that
// selects what it spans. The arrow keys nudge the selection. A click on empty
// space clears the choice. With the preference "A click selects, a drag moves" a
// click chooses the object alone and only a drag carries it. Alt+click chooses
// the next object down under the pointer, and Alt+drag draws a rubber band even
// over objects.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "editor/handle_drag.h"
#include "editor/view_tool.h"
#include "level/level.h"
#include "level/object_moves.h"
#include "render/frame_types.h"

class LevelDocument;
struct EditSession;

// Objects picked up: the one grabbed and the others selected with it. They stay
// in the level under their own numbers and follow the cursor there, keeping the
// offsets at which they were grabbed; the grabbed one is the selection of its
// kind, so its tab shows and edits it.
struct CarriedObject {
  ObjectKind Kind = ObjectKind::Sprite;
  int32_t Number = 0;  // the grabbed one, 1-based
  TPoint3f Grab;       // the cursor's world point at the pick-up
  // One per carried object, the grabbed one first: from where it was picked up,
  // to where it is shown now.
  std::vector<ObjectMove> Moves;
  bool Shown = false;    // the moves are applied to the level ...
  MovedRows RowsBefore;  // ... replacing these row lists
};

// What carried objects take from their kind's tab when dropped (the guns: the
// version typed there). Refused: they stay carried, and the tab has said why.
// Else `edit`, when set, records its change of the dropped objects, given by
// their moves, in the drop's undo step.
struct DropEdit {
  bool refused = false;
  std::function<void(const std::vector<ObjectMove>& dropped)> edit;
};

class SelectTool final : public ViewTool {
 public:
  // What the objects of `kind` take from their tab when dropped, `grabbed` the
  // number of the one grabbed.
  using EditAtDrop = std::function<DropEdit(ObjectKind kind, int32_t grabbed)>;

  SelectTool(LevelDocument& document, EditSession& session, EditAtDrop editAtDrop);

  void Press(const ViewPointer& pointer) override;
  void Follow(const TPoint3f& world) override;
  void Release(const ViewPointer& pointer, bool dragged, bool inside) override;
  void Click(const ViewPointer& pointer) override;
  void Nudge(float dx, float dy, bool repeated) override;
  // Puts carried objects back where they were picked up, number and row slot
  // included, recording nothing; drops a rubber band; and the release of a press
  // in progress finishes nothing.
  bool Cancel() override;
  bool Busy() const override { return carried_.has_value() || band_.shown || handleDrag_; }
  std::string StatusText() const override;

  const CarriedObject* Carried() const { return carried_ ? &*carried_ : nullptr; }
  bool Grabbing() const { return carried_.has_value(); }
  bool Carrying(ObjectKind kind) const { return carried_ && carried_->Kind == kind; }
  const RubberBand& Band() const { return band_; }
  // The frame round the chosen sprites with its handles (editor/handle_drag.h),
  // as the view shows it: while a handle is dragged, turned or scaled with it.
  std::optional<HandleFrame> Handles() const;
  bool Transforming() const { return handleDrag_.has_value(); }
  const HandleDrag* Transform() const { return handleDrag_ ? &*handleDrag_ : nullptr; }
  // Shift is down while a handle is dragged: the turn goes in steps.
  void SetShiftHeld(bool held) { shiftHeld_ = held; }

  // What a click on an object does: picks it up (false, the default) or chooses it.
  void SetClickSelects(bool selects) { clickSelects_ = selects; }
  bool ClickSelects() const { return clickSelects_; }

 private:
  // What the last press began, for its release to finish.
  enum class Gesture { Click, PickedUp, Toggled, Band, AltPress, Handle, Cancelled };

  std::optional<ObjectKind> Kind() const;
  // The pick pass found an object of `kind` under the pointer.
  bool OnObject(ObjectKind kind, int32_t picked) const;
  void PickUp(ObjectKind kind, const ViewPointer& pointer);
  void Drop();
  void PutBack();
  void Toggle(ObjectKind kind, int32_t number);
  void SelectInBand(ObjectKind kind);
  void ChooseAlone(ObjectKind kind, int32_t number);
  void ChooseNextInCrowd(ObjectKind kind, const ViewPointer& pointer);
  // A click chose or picked up an object: the status bar tells of the other
  // preference, the first time only.
  void ClickDone();
  bool StartHandleDrag(const ViewPointer& pointer);

  LevelDocument& document_;
  EditSession& session_;
  EditAtDrop editAtDrop_;
  std::optional<CarriedObject> carried_;
  RubberBand band_;
  std::optional<HandleDrag> handleDrag_;
  bool shiftHeld_ = false;
  Gesture gesture_ = Gesture::Click;
  bool clickSelects_ = false;
  bool hintGiven_ = false;  // once a run
  bool hintShown_ = false;  // until the next press
};
