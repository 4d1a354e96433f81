// Lining objects up, spacing them out, typed positions and a new image for
// chosen sprites: each over the document's choice of the kind in hand (a typed
// position: the kind of its tab), as one undoable step; with nothing to act on
// it does nothing and the status bar says why. The geometry is in
// level/object_arrange.h.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "level/object_arrange.h"

class LevelDocument;
class EditActionHost;

// A typed coordinate: a value to put the objects at, or a shift to move them by.
struct TypedCoordinate {
  bool relative = false;
  double value = 0;  // relative: the shift, in double; else the stored single's value
};

// Reads a typed X or Y. "2.5", "0,5": put there; "+3", "-0.5": move by; "=-0.5"
// (or "= -0.5"): put at a negative value. Spaces around are ignored; nullopt for
// anything else, and for values that are not finite singles.
std::optional<TypedCoordinate> ReadTypedCoordinate(const QString& text);

class ArrangeActions {
 public:
  ArrangeActions(LevelDocument& document, EditActionHost& host);
  LevelDocument& Document() { return document_; }

  void Align(AlignEdge edge);
  void Distribute(PlaneAxis axis);
  // A typed X or Y for objects of `kind`: the chosen ones, else the current one.
  // False (and the status bar says why) when the text is no coordinate.
  bool TypePosition(ObjectKind kind, PlaneAxis axis, const QString& text);
  // The chosen sprites show catalogue image `entry` instead, each keeping its
  // width, its height following the new image's aspect.
  void ReplaceImage(int32_t entry);

 private:
  // The chosen objects of the kind in hand, in list order; none, and the status
  // bar says so, when fewer than `fewest` are chosen.
  std::vector<int32_t> ChosenAtLeast(size_t fewest, const char* tooFewNote);
  // Applies moves of `kind` as one step named "<verb> 3 sprites".
  void ApplyMoves(ObjectKind kind, std::vector<ObjectMove> moves, const char* verb);

  LevelDocument& document_;
  EditActionHost& host_;
};
