// The sprite catalogue's list on the sprites tab: one line per catalogue entry,
// the entry's thumbnail beside its name. Row i is entry i whatever the filter
// hides, so a chosen row still names its entry.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QListWidget;

// Appends the names (raw bytes, local 8-bit) with their thumbnails (by entry;
// an entry without one, or an empty one, has no icon).
void FillCatalogueList(QListWidget* list, const std::vector<std::string>& names,
                       const std::vector<QImage>& thumbnails);
// Hides the names that do not hold `text` (any case); blank text shows all.
void FilterCatalogueList(QListWidget* list, const QString& text);
// Makes entry `entry` the current row, the list's highlight of a sprite's
// image; an entry the list lacks (an image not in the catalogue) lights none.
void ShowCatalogueEntry(QListWidget* list, int32_t entry);
