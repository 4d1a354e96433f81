#include "level/generators.h"

void AddGenerator(T_Generator_System& system, const TGenerator& generator) {
  system.Add(generator);
}

void DeleteGenerator(T_Generator_System& system, int32_t number) { system.Delete(number); }
