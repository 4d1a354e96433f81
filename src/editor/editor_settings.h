// What the editor keeps between runs in the user's settings (QSettings): the
// grid, whether the objects panel is open, and the recent levels
// (editor/recent_levels.h).
#pragma once

#include <QSettings>

#include "editor/grid_snap.h"

QSettings EditorSettings();

// The grid as last left; a stored step that is not usable gives the default.
GridSnap StoredGrid();
void StoreGrid(const GridSnap& grid);

// Closed until the designer first opens it.
bool StoredObjectsPanelShown();
void StoreObjectsPanelShown(bool shown);
