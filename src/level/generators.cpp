/*
 * Passes generator changes to the row-indexed list and converts icon pixels to world units.
 */
#include "level/generators.h"

void AddGenerator(T_Generator_System& system, const TGenerator& generator) {
  system.Add(generator);
}

void DeleteGenerator(T_Generator_System& system, int32_t number) { system.Delete(number); }

void SetIconSize(T_Generator_System& system, TPoint2f pixels) {
  // 100 pixels give 0.25 units.
  system.IconWidth = pixels.x / kIconPixelsPerUnit;
  system.IconHeight = pixels.y / kIconPixelsPerUnit;
}
