/*
 * Both functions run the same exact conversion, so CanStoreInMap accepts precisely the names
 * MapNameOf converts.
 */
#include "mapfile/map_names.h"

#include "platform/cp1251.h"

bool CanStoreInMap(const std::string& catalogueName) {
  return Utf8ToCp1251Exactly(catalogueName).has_value();
}

std::string MapNameOf(const std::string& catalogueName) {
  return Utf8ToCp1251Exactly(catalogueName).value_or(catalogueName);
}
