// One level: a list of each kind of object and the operations on its content. Plain
// C++, copyable, comparable; nothing here knows of a window, a frame or GL.
#pragma once

#include <cstdint>

#include "level/generators.h"
#include "level/guns.h"
#include "level/sprites.h"

// The kinds of level object, in the order the level holds them (level/record_kinds.h
// lists them for the code that walks every kind).
enum class ObjectKind { Sprite, Generator, Gun };

struct Level {
  T_XObject_System SpriteSystem;  // also holds the sprite catalogue
  T_Generator_System GeneratorSystem;
  TGun_System GunSystem;

  // The 10000 rows of each system (start-up allocates them once).
  void AllocateRows();
  // Empties every list; the catalogue and the loaded images stay.
  void Clear();

  // Per-frame motion from base row b: the sprites' drift and spin. It moves only
  // their shown poses; the authored records (what is saved) stay as they were.
  // True while something there is in motion (level/sprites.h, UpdateSprites).
  bool Step(int32_t b, float frameDelta);
  // The same over the rows a frame draws.
  bool Step(RowRange rows, float frameDelta);
};

// Same objects, in the same numbering, with the same fields (catalogue and
// images not compared): what an undo step or a reload must reproduce.
bool operator==(const Level& a, const Level& b);

// How many objects the level holds, of every kind together.
int64_t ObjectTotal(const Level& level);

// A number names an object when it lies in 1..Count of its system.
template <class System>
bool NamesObject(const System& system, int32_t number) {
  return number >= 1 && number <= system.Count;
}

// The object a 1-based number names, or nullptr when it names none.
template <class System>
auto* FindObject(System& system, int32_t number) {
  return number >= 1 && number <= system.Count ? &system.Items[number - 1] : nullptr;
}
