// Where lining up, spacing out and typed positions put objects of one kind, as
// moves (level/object_moves.h) for the editor to apply as one step. Plain C++.
//
// Objects line up by their drawn extents, the quad each kind's QuadShapeOf
// gives: a sprite's width and height turned by its angle, a generator's icon, a
// gun's image turned as it is drawn. Every new
// coordinate is worked out in double and rounded once to single, and a zero is
// stored as +0. Only objects that change place get a move, and objects whose
// place or size is not finite (a map can carry such) are left where they are
// and left out of the reckoning.
#pragma once

#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/object_moves.h"

enum class AlignEdge { Left, Centre, Right, Top, Middle, Bottom };
enum class PlaneAxis { X, Y };

// The axis-aligned box around an object's drawn quad, world units.
struct DrawnBox {
  double left = 0, right = 0, bottom = 0, top = 0;
};

// The box around a quad centred at (x, y), `width` along its own X and `height`
// along its own Y, turned by `angle` degrees.
DrawnBox BoxOfQuad(float x, float y, float angle, float width, float height);

// Object `number` of `kind` as drawn (1-based; the number must name one).
DrawnBox DrawnBoxOf(const Level& level, ObjectKind kind, int32_t number);

// Moves that line objects `numbers` up on the edge or middle of the box around
// them all.
std::vector<ObjectMove> AlignMoves(const Level& level, ObjectKind kind,
                                   const std::vector<int32_t>& numbers, AlignEdge edge);

// Fewest objects a distribute spaces out: the two outermost stay.
constexpr size_t kFewestToDistribute = 3;

// Moves that space the centres of objects `numbers` evenly along `axis`
// between the two outermost, which stay; none for fewer than kFewestToDistribute.
std::vector<ObjectMove> DistributeMoves(const Level& level, ObjectKind kind,
                                        const std::vector<int32_t>& numbers, PlaneAxis axis);

// Moves that put objects `numbers` at `value` on `axis` (a typed X or Y).
std::vector<ObjectMove> PlaceOnLineMoves(const Level& level, ObjectKind kind,
                                         const std::vector<int32_t>& numbers, PlaneAxis axis,
                                         double value);

// Moves that shift objects `numbers` by `delta` along `axis` (a typed +3).
std::vector<ObjectMove> ShiftMoves(const Level& level, ObjectKind kind,
                                   const std::vector<int32_t>& numbers, PlaneAxis axis,
                                   double delta);

// A coordinate worked out in double as it is stored: rounded once, never -0.
float StoredCoordinate(double value);
