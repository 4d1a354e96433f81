// What the editor keeps between runs in the user's settings (QSettings): the
// grid, whether the objects panel is open, the recent levels
// (editor/recent_levels.h), the window's place, the tab on show and the view's zoom.
#pragma once

#include <QList>
#include <QRect>
#include <QSettings>
#include <optional>

#include "editor/grid_snap.h"
#include "editor/kind_visibility.h"

QSettings EditorSettings();

// The grid as last left; a stored step that is not usable gives the default.
GridSnap StoredGrid();
void StoreGrid(const GridSnap& grid);

// The window's place on the screen: its normal (not maximised) geometry and
// whether it was maximised.
struct WindowPlace {
  QRect geometry;
  bool maximized = false;
};
// How much of the window's top edge must lie on one screen for the stored place to
// be used: enough to grab it by its title bar.
constexpr int kGrabbableWidth = 100, kGrabbableHeight = 20;
// The place as last left, when its top edge can still be grabbed on one of the
// screens' available areas (none, the default place, otherwise), made no larger
// than the screens together and moved to lie within them: a window left larger
// than the screens now or partly off them comes back whole.
std::optional<WindowPlace> StoredWindowPlace(const QList<QRect>& screenAreas);
void StoreWindowPlace(const WindowPlace& place);

// The index of the tab on show as last left; -1 for none.
int StoredTab();
void StoreTab(int index);

// The camera's height as last left; outside the zoom's range (or none stored),
// actual size.
float StoredCameraHeight();
void StoreCameraHeight(float height);
// Closed until the designer first opens it.
bool StoredObjectsPanelShown();
void StoreObjectsPanelShown(bool shown);
// View > Animate: on until the designer turns it off.
bool StoredAnimate();
void StoreAnimate(bool on);
// Edit > Preferences: a click in a selection mode picks the object up (false,
// the default) or chooses it, a drag moving it.
bool StoredClickSelects();
void StoreClickSelects(bool selects);

// The View menu's submenu of each kind: every kind shown and unlocked until the
// designer changes it.
KindVisibility StoredKindVisibility();
void StoreKindVisibility(const KindVisibility& kinds);
