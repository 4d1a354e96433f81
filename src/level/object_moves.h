// Moves of several objects of one kind as one change: applied in order, each
// recording where it was filed, and undone in reverse order, which gives back the
// row lists exactly as they were, however the moved objects shared rows.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "level/sprites.h"
#include "level/vector_math.h"

struct ObjectMove {
  int32_t number = 0;  // 1-based
  TPoint3f from, to;
  int32_t filedRow = 0, filedSlot = 0;  // where ApplyMoves found it filed
};

// A sprite shows its new place at once and drifts on from there.
template <class System>
void ShowPlaceAfresh(System& system, int32_t number) {
  if constexpr (std::is_same_v<System, T_XObject_System>) ResetShownPose(system.Items[number - 1]);
}

template <class System>
void ApplyMoves(System& system, std::vector<ObjectMove>& moves) {
  for (ObjectMove& move : moves) {
    const auto filed = system.MoveTo(move.number, move.to.x, move.to.y, move.to.z);
    move.filedRow = filed.row;
    move.filedSlot = filed.slot;
    ShowPlaceAfresh(system, move.number);
  }
}

template <class System>
void RevertMoves(System& system, const std::vector<ObjectMove>& moves) {
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    system.MoveBack(move->number, move->from.x, move->from.y, move->from.z,
                    {move->filedRow, move->filedSlot});
    ShowPlaceAfresh(system, move->number);
  }
}
