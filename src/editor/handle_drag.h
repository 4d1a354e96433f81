// A drag of one handle of the frame round the chosen sprites. The level holds
// the true values while it goes on (each pointer move applies the transform
// afresh to the sprites as they were at the press, recording nothing); the
// release records the whole drag as one undo step, and a cancel puts every
// sprite back exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/sprite_transform.h"
#include "level/object_moves.h"

class LevelDocument;

class HandleDrag {
 public:
  // `numbers`: the chosen sprites, in list order; `frame` is round them.
  HandleDrag(LevelDocument& document, std::vector<int32_t> numbers, const HandleFrame& frame,
             FrameHandle handle, WorldPoint grab);

  // The pointer is at `at`; `snap`: turn in steps (Shift held).
  void Follow(WorldPoint at, bool snap, double worldPerPixel);
  // One undo step ("Scale 3 sprites", "Rotate sprite"), none when nothing changed.
  void Finish();
  // Every sprite back as it was at the press.
  void Cancel();

  // Writes the sprites as at the press over `sprites` (a copy of the level's).
  void PutBackInto(std::vector<TXObject>& sprites) const;

  FrameHandle Handle() const { return handle_; }
  const HandleFrame& Frame() const { return shownFrame_; }
  const SpriteTransform& Transform() const { return transform_; }

 private:
  void Hide();
  void Show();

  LevelDocument& document_;
  std::vector<TXObject> before_;  // as at the press, one per number
  std::vector<ObjectMove> moves_;
  HandleFrame frame_, shownFrame_;
  FrameHandle handle_;
  WorldPoint grab_;
  SpriteTransform transform_;
  bool shown_ = false;    // the transform is applied to the level ...
  MovedRows rowsBefore_;  // ... replacing these row lists
};
