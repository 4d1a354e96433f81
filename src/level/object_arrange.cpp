/*
 * Works out new places for chosen objects and returns them as moves; the level itself is only
 * read. Aligning measures each object's extent in a first pass and shifts it in a second, while
 * distributing, placing and shifting start from the list PlacedObjects filters. All of them finish
 * in AddShifted or AddPlaced, which round the coordinate and drop a move that changes nothing.
 */
#include "level/object_arrange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "level/record_kinds.h"
#include "level/same_bits.h"
#include "level/vector_math.h"

namespace {

// An object as arranging sees it.
struct Placed {
  int32_t number = 0;
  TPoint3f at;
  DrawnBox box;
};

// Act is compiled for every kind and its result passed straight through, so it must return the
// same type whichever system it is given.
template <class Act>
decltype(auto) WithSystem(const Level& level, ObjectKind kind, Act&& act) {
  return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) -> decltype(auto) {
    return act(level.*RecordKind<Record>::kSystem);
  });
}

bool Finite(const DrawnBox& box) {
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) &&
         std::isfinite(box.top);
}

// Objects `numbers` that name one and have a finite place and box, in that order.
std::vector<Placed> PlacedObjects(const Level& level, ObjectKind kind,
                                  const std::vector<int32_t>& numbers) {
  std::vector<Placed> placed;
  placed.reserve(numbers.size());
  WithSystem(level, kind, [&](const auto& system) {
    for (const int32_t number : numbers) {
      const auto* item = FindObject(system, number);
      if (item == nullptr) continue;
      const DrawnBox box = DrawnBoxOf(level, kind, number);
      // The box already carries X and Y, so a bad one shows up there; Z is no part of the box and
      // needs its own test.
      if (Finite(box) && std::isfinite(item->Z))
        placed.push_back({number, {item->X, item->Y, item->Z}, box});
    }
  });
  return placed;
}

bool SameBitsPlace(const TPoint3f& a, const TPoint3f& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Appends the move of `object` by `shift` along `axis`, when it changes its place.
void AddShifted(std::vector<ObjectMove>& moves, const Placed& object, PlaneAxis axis,
                double shift) {
  TPoint3f to = object.at;
  float& moved = axis == PlaneAxis::X ? to.x : to.y;
  moved = StoredCoordinate(double(moved) + shift);
  // Compared after rounding, so a shift too small for single precision gives no move: 4096 +
  // 0.0001 rounds back to 4096.
  if (!SameBitsPlace(object.at, to)) moves.push_back({object.number, object.at, to});
}

// Appends the move of `object` to `value` along `axis`, when it changes its place.
void AddPlaced(std::vector<ObjectMove>& moves, const Placed& object, PlaneAxis axis, double value) {
  TPoint3f to = object.at;
  (axis == PlaneAxis::X ? to.x : to.y) = StoredCoordinate(value);
  if (!SameBitsPlace(object.at, to)) moves.push_back({object.number, object.at, to});
}

}  // namespace

float StoredCoordinate(double value) {
  const float stored = float(value);
  // Tested after narrowing, because a value such as -1e-60 becomes -0 only then. The comparison
  // holds for both zeros, and the literal gives the positive one.
  return stored == 0 ? 0.0f : stored;
}

DrawnBox BoxOfQuad(float x, float y, float angle, float width, float height) {
  // A negative width or height counts by its size; otherwise left would end up beyond right.
  const double w = std::abs(double(width)) / 2, h = std::abs(double(height)) / 2;
  double halfX = w, halfY = h;
  // Quarter turns exactly: in double a quarter turn's cosine is not quite 0.
  if (const double quarters = double(angle) / 90; quarters == std::floor(quarters)) {
    // An odd number of quarter turns lays the quad on its side. fmod keeps the sign of its
    // argument, so without abs a turn of -90 would give -1 and miss the swap.
    if (std::fmod(std::abs(quarters), 2) == 1) std::swap(halfX, halfY);
  } else {
    double s = 0, c = 0;
    sincos(double(angle) * kDegToRad, &s, &c);  // one call for both: most of an align's time
    s = std::abs(s), c = std::abs(c);
    // The absolute sine and cosine pick the outermost corner whatever the direction of the turn. A
    // 4 by 2 quad at 30 degrees has w = 2 and h = 1, so halfX is about 1.73 + 0.5 = 2.23 and halfY
    // about 1 + 0.87 = 1.87.
    halfX = w * c + h * s;
    halfY = w * s + h * c;
  }
  return {x - halfX, x + halfX, y - halfY, y + halfY};
}

DrawnBox DrawnBoxOf(const Level& level, ObjectKind kind, int32_t number) {
  return WithSystem(level, kind, [number](const auto& system) {
    // The number is not checked here; PlacedObjects calls this only once FindObject has found the
    // object.
    const auto& item = system.Items[number - 1];
    const QuadShape quad = QuadShapeOf(system, item);
    return BoxOfQuad(item.X, item.Y, quad.angle, quad.width, quad.height);
  });
}

namespace {

// Half the drawn extent of `item` along `axis`; NaN when it or its place is not finite.
template <class System, class Item>
double HalfExtentOf(const System& system, const Item& item, PlaneAxis axis) {
  const QuadShape quad = QuadShapeOf(system, item);
  // Around the origin the right and top sides are the half extents themselves, with no coordinate
  // mixed into them.
  const DrawnBox box = BoxOfQuad(0, 0, quad.angle, quad.width, quad.height);
  const double half = axis == PlaneAxis::X ? box.right : box.top;
  const bool finite = std::isfinite(half) && std::isfinite(item.X) && std::isfinite(item.Y) &&
                      std::isfinite(item.Z);
  // NaN tells AlignMoves to skip the object, so one number holds both its size and whether it
  // takes part. An infinite extent becomes NaN too.
  return finite ? half : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Two passes over the objects and one number kept for each: a choice of a
// hundred thousand lines up in a few frames' time.
std::vector<ObjectMove> AlignMoves(const Level& level, ObjectKind kind,
                                   const std::vector<int32_t>& numbers, AlignEdge edge) {
  const bool alongX =
      edge == AlignEdge::Left || edge == AlignEdge::Centre || edge == AlignEdge::Right;
  const PlaneAxis axis = alongX ? PlaneAxis::X : PlaneAxis::Y;
  std::vector<ObjectMove> moves;
  WithSystem(level, kind, [&](const auto& system) {
    const auto coordinate = [axis](const auto& item) {
      return axis == PlaneAxis::X ? item.X : item.Y;
    };
    // Matched to `numbers` by position in that list, not by object number.
    std::vector<double> halves(numbers.size());
    // Starting inside out lets the first usable object set both ends. If there is none, low stays
    // above high and no moves are made.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const auto* item = FindObject(system, numbers[i]);
      halves[i] =
          item ? HalfExtentOf(system, *item, axis) : std::numeric_limits<double>::quiet_NaN();
      if (std::isnan(halves[i])) continue;
      // Centres 2 and 10 with halves 1 and 3 give low = min(1, 7) = 1 and high = max(3, 13) = 13.
      low = std::min(low, double(coordinate(*item)) - halves[i]);
      high = std::max(high, double(coordinate(*item)) + halves[i]);
    }
    if (low > high) return;
    moves.reserve(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (std::isnan(halves[i])) continue;
      // A half that is not NaN means the first pass found this object, so it can be indexed
      // without another lookup.
      const auto& item = system.Items[size_t(numbers[i] - 1)];
      const double at = coordinate(item);
      double shift = 0;
      switch (edge) {
        case AlignEdge::Left:
        case AlignEdge::Bottom:
          // With low = 1, the object at 10 with half 3 shifts by 1 - 7 = -6, to 4, and its left
          // side lands on 1.
          shift = low - (at - halves[i]);
          break;
        case AlignEdge::Centre:
        case AlignEdge::Middle:
          // The centre goes to the middle of the common box, not to the average of the centres:
          // for 1 and 13 that is 7, so the objects at 2 and 10 shift by 5 and -3.
          shift = (low + high) / 2 - at;
          break;
        case AlignEdge::Right:
        case AlignEdge::Top:
          shift = high - (at + halves[i]);
          break;
      }
      if (shift != 0)
        AddShifted(moves, Placed{numbers[i], {item.X, item.Y, item.Z}, {}}, axis, shift);
    }
  });
  return moves;
}

std::vector<ObjectMove> DistributeMoves(const Level& level, ObjectKind kind,
                                        const std::vector<int32_t>& numbers, PlaneAxis axis) {
  std::vector<Placed> placed = PlacedObjects(level, kind, numbers);
  // Counted after filtering, so four numbers of which two have no finite place give no moves.
  if (placed.size() < kFewestToDistribute) return {};
  const auto centre = [axis](const Placed& object) {
    return axis == PlaneAxis::X ? object.at.x : object.at.y;
  };
  // Objects at one centre keep their list order.
  std::stable_sort(placed.begin(), placed.end(),
                   [&](const Placed& a, const Placed& b) { return centre(a) < centre(b); });
  // PlacedObjects let only finite places through, so the sort had no NaN to upset its order and
  // these two are the true ends.
  const double first = centre(placed.front()), last = centre(placed.back());
  const double steps = double(placed.size() - 1);
  std::vector<ObjectMove> moves;
  // The first and last are skipped, so they stay exactly where they are. Centres 0, 1, 10 and 12
  // make three steps, and the inner two go to 12 * 1 / 3 = 4 and 12 * 2 / 3 = 8.
  for (size_t i = 1; i + 1 < placed.size(); ++i)
    AddPlaced(moves, placed[i], axis, first + (last - first) * double(i) / steps);
  // The level's list order, as every other multiple move.
  std::sort(moves.begin(), moves.end(),
            [](const ObjectMove& a, const ObjectMove& b) { return a.number < b.number; });
  return moves;
}

std::vector<ObjectMove> PlaceOnLineMoves(const Level& level, ObjectKind kind,
                                         const std::vector<int32_t>& numbers, PlaneAxis axis,
                                         double value) {
  std::vector<ObjectMove> moves;
  // The centre is what lands on the value; the box only decides whether the object takes part.
  for (const Placed& object : PlacedObjects(level, kind, numbers))
    AddPlaced(moves, object, axis, value);
  return moves;
}

std::vector<ObjectMove> ShiftMoves(const Level& level, ObjectKind kind,
                                   const std::vector<int32_t>& numbers, PlaneAxis axis,
                                   double delta) {
  std::vector<ObjectMove> moves;
  // Nothing can change place, so the objects need not be looked up or measured.
  if (delta == 0) return moves;
  for (const Placed& object : PlacedObjects(level, kind, numbers))
    AddShifted(moves, object, axis, delta);
  return moves;
}
