/*
 * Keeps a copy of the chosen sprites and works every transformed sprite out from that copy, so
 * rounding does not build up over a long drag. Follow takes the last preview out of the level with
 * Hide, updates transform_ and applies it again with Show; Cancel and Finish also start with Hide.
 * shown_ and rowsBefore_ carry what Hide needs from the Show before it.
 */
#include "editor/handle_drag.h"

#include <utility>

#include "editor/document.h"
#include "editor/level_commands.h"

HandleDrag::HandleDrag(LevelDocument& document, std::vector<int32_t> numbers,
                       const HandleFrame& frame, FrameHandle handle, WorldPoint grab)
    : document_(document), frame_(frame), shownFrame_(frame), handle_(handle), grab_(grab) {
  transform_.centre = frame.centre;
  const auto& items = document_.Content().SpriteSystem.Items;
  before_.reserve(numbers.size());
  moves_.reserve(numbers.size());
  for (const int32_t n : numbers) {
    // Sprite numbers count from 1, list indexes from 0.
    const TXObject& sprite = items[size_t(n - 1)];
    before_.push_back(sprite);
    const TPoint3f place{sprite.X, sprite.Y, sprite.Z};
    moves_.push_back({n, place, place});
  }
}

// Places go through the row index (ShowMoves), the rest is written in place.
void HandleDrag::Show() {
  auto& items = document_.Content().SpriteSystem.Items;
  for (size_t i = 0; i < moves_.size(); ++i) {
    const TXObject after = Transformed(before_[i], transform_);
    moves_[i].to = {after.X, after.Y, after.Z};
    TXObject& item = items[size_t(moves_[i].number - 1)];
    item.Width = after.Width;
    item.Height = after.Height;
    item.Angle = after.Angle;
    ResetShownPose(item);
  }
  rowsBefore_ = document_.ShowMoves<TXObject>(moves_);
  shown_ = true;
}

void HandleDrag::Hide() {
  // Makes a second Hide, or one before the first Show, do nothing.
  if (!std::exchange(shown_, false)) return;
  // Needs moves_ as Show left it, so Hide must come before anything rewrites the to places.
  document_.HideMoves<TXObject>(moves_, rowsBefore_);
  auto& items = document_.Content().SpriteSystem.Items;
  for (size_t i = 0; i < moves_.size(); ++i) {
    TXObject& item = items[size_t(moves_[i].number - 1)];
    item.Width = before_[i].Width;
    item.Height = before_[i].Height;
    item.Angle = before_[i].Angle;
    item.Shown = before_[i].Shown;
  }
}

void HandleDrag::PutBackInto(std::vector<TXObject>& sprites) const {
  // Numbers past the end of the copy are skipped, so it may be shorter than the level's list.
  for (size_t i = 0; i < moves_.size(); ++i)
    if (const auto n = size_t(moves_[i].number); n >= 1 && n <= sprites.size())
      sprites[n - 1] = before_[i];
}

void HandleDrag::Follow(WorldPoint at, bool snap, double worldPerPixel) {
  Hide();
  if (handle_ == FrameHandle::Rotate) {
    transform_.degrees = TurnForRotate(frame_.centre, grab_, at, snap);
  } else if (handle_ != FrameHandle::None) {
    transform_.scale = ScaleForCorner(frame_.centre, grab_, at);
  }
  shownFrame_ = Transformed(frame_, transform_, worldPerPixel);
  Show();
}

void HandleDrag::Cancel() {
  Hide();
  transform_.scale = 1, transform_.degrees = 0;
  shownFrame_ = frame_;
}

void HandleDrag::Finish() {
  // The level must be back as at the press before recording, or the undo step would start from the
  // preview.
  Hide();
  std::vector<TXObject> after;
  after.reserve(before_.size());
  bool changed = false;
  for (const TXObject& sprite : before_) {
    after.push_back(Transformed(sprite, transform_));
    changed = changed || !(after.back() == sprite);
  }
  // Returns before BeginStep, so a drag that ends where it began adds no step.
  if (!changed) return;
  const char* verb = handle_ == FrameHandle::Rotate ? "Rotate" : "Scale";
  // BeginStep and EndStep join the Move and the Edit below, so one undo takes back places and
  // sizes together.
  document_.BeginStep(CommandText<TXObject>(verb, before_.size()));
  std::vector<ObjectMove> moves = moves_;
  for (size_t i = 0; i < moves.size(); ++i) moves[i].to = {after[i].X, after[i].Y, after[i].Z};
  document_.Move<TXObject>(std::move(moves));
  // Sizes and angles over the moved sprites, which keep their new places.
  const auto& items = document_.Content().SpriteSystem.Items;
  std::vector<std::pair<int32_t, TXObject>> edits;
  edits.reserve(after.size());
  for (size_t i = 0; i < after.size(); ++i) {
    const int32_t n = moves_[i].number;
    TXObject edited = WithPlaceOf(after[i], items[size_t(n - 1)]);
    ResetShownPose(edited);
    edits.emplace_back(n, edited);
  }
  document_.Edit(std::move(edits), nullptr, CommandText<TXObject>(verb, before_.size()));
  document_.EndStep();
}
