/*
 * Reads and writes the editor's preferences as key and value pairs in QSettings. The functions
 * keep no state of their own: each call opens the store through EditorSettings, and a reader and
 * its writer meet only in the key constant they share. Writers store what they are given without
 * checks, so readers deal with missing or unusable values by falling back to a default or to no
 * value.
 */
#include "editor/editor_settings.h"

#include <algorithm>

#include "editor/kinds/kinds.h"
#include "render/view_geometry.h"

namespace {
// Changing one of these strings orphans the value already saved under it, and its reader then
// gives the default.
constexpr const char* kGridOnKey = "grid/on";
constexpr const char* kGridStepKey = "grid/step";
constexpr const char* kObjectsPanelKey = "panels/objects";
constexpr const char* kAnimateKey = "view/animate";
constexpr const char* kWindowGeometryKey = "window/geometry";
constexpr const char* kWindowMaximizedKey = "window/maximized";
constexpr const char* kTabKey = "window/tab";
constexpr const char* kCameraHeightKey = "view/cameraHeight";

// Measures a strip along the window's top against each screen alone, so parts on two screens do
// not add up. All 20 pixels of height are needed: on a single screen, a window one pixel above the
// area fails. With a screen 1920 wide from 0, a wide window at left 1850 leaves 70 pixels, under
// 100, and fails too.
bool Grabbable(const QRect& window, const QList<QRect>& screenAreas) {
  const QRect topEdge(window.left(), window.top(), window.width(), kGrabbableHeight);
  for (const QRect& area : screenAreas) {
    const QRect onScreen = topEdge.intersected(area);
    if (onScreen.width() >= kGrabbableWidth && onScreen.height() >= kGrabbableHeight) return true;
  }
  return false;
}

QRect Bounds(const QList<QRect>& areas) {
  QRect bounds;
  for (const QRect& area : areas) bounds |= area;
  return bounds;
}

// No larger than the screens together, and moved (not shrunk) to lie within them.
QRect FittedInto(const QRect& window, const QRect& screens) {
  // The size is cut first so that clamp's upper bound cannot fall below its lower one. QRect's
  // right() is left + width - 1, hence the + 1 below: on screens 1920 wide from 0, a window 800
  // wide at 1500 moves to 1920 - 800 = 1120.
  const int width = std::min(window.width(), screens.width());
  const int height = std::min(window.height(), screens.height());
  return {std::clamp(window.left(), screens.left(), screens.right() + 1 - width),
          std::clamp(window.top(), screens.top(), screens.bottom() + 1 - height), width, height};
}
}  // namespace

// QSettings cannot be copied, so this must return the temporary directly.
QSettings EditorSettings() {
  return QSettings(QStringLiteral("Tarvelon"), QStringLiteral("tarvelon-editor"));
}

GridSnap StoredGrid() {
  const QSettings settings = EditorSettings();
  GridSnap grid;
  grid.On = settings.value(QLatin1String(kGridOnKey), false).toBool();
  bool read = false;
  // A missing or unreadable step leaves read false, and grid keeps its default Step while On still
  // comes from the store.
  const double step = settings.value(QLatin1String(kGridStepKey)).toDouble(&read);
  // Steps were once kept as singles: read back as typed, so lines stay exact.
  if (read && UsableGridStep(step)) grid.Step = GridStepAsTyped(step);
  return grid;
}

void StoreGrid(const GridSnap& grid) {
  QSettings settings = EditorSettings();
  settings.setValue(QLatin1String(kGridOnKey), grid.On);
  settings.setValue(QLatin1String(kGridStepKey), grid.Step);
}

std::optional<WindowPlace> StoredWindowPlace(const QList<QRect>& screenAreas) {
  const QSettings settings = EditorSettings();
  const QVariant geometry = settings.value(QLatin1String(kWindowGeometryKey));
  if (!geometry.canConvert<QRect>()) return std::nullopt;
  WindowPlace place{geometry.toRect(), settings.value(QLatin1String(kWindowMaximizedKey)).toBool()};
  // The grab test runs on the stored place, before fitting, because fitting would pull even a lost
  // window back into view. It also turns away an empty screen list, for which Bounds would give an
  // empty rectangle.
  if (!place.geometry.isValid() || !Grabbable(place.geometry, screenAreas)) return std::nullopt;
  place.geometry = FittedInto(place.geometry, Bounds(screenAreas));
  return place;
}

void StoreWindowPlace(const WindowPlace& place) {
  QSettings settings = EditorSettings();
  settings.setValue(QLatin1String(kWindowGeometryKey), place.geometry);
  settings.setValue(QLatin1String(kWindowMaximizedKey), place.maximized);
}

int StoredTab() {
  bool read = false;
  const int index = EditorSettings().value(QLatin1String(kTabKey)).toInt(&read);
  return read ? index : -1;
}

void StoreTab(int index) { EditorSettings().setValue(QLatin1String(kTabKey), index); }

float StoredCameraHeight() {
  bool read = false;
  const float height = EditorSettings().value(QLatin1String(kCameraHeightKey)).toFloat(&read);
  // A NaN fails both comparisons and so gives kCameraHeight as well.
  return read && height >= kLowestCameraHeight && height <= kHighestCameraHeight ? height
                                                                                 : kCameraHeight;
}

void StoreCameraHeight(float height) {
  EditorSettings().setValue(QLatin1String(kCameraHeightKey), double(height));
}

bool StoredObjectsPanelShown() {
  return EditorSettings().value(QLatin1String(kObjectsPanelKey), false).toBool();
}

void StoreObjectsPanelShown(bool shown) {
  EditorSettings().setValue(QLatin1String(kObjectsPanelKey), shown);
}

bool StoredAnimate() { return EditorSettings().value(QLatin1String(kAnimateKey), true).toBool(); }

void StoreAnimate(bool on) { EditorSettings().setValue(QLatin1String(kAnimateKey), on); }

namespace {
constexpr const char* kClickSelectsKey = "editing/clickSelects";
}  // namespace

bool StoredClickSelects() {
  return EditorSettings().value(QLatin1String(kClickSelectsKey), false).toBool();
}

void StoreClickSelects(bool selects) {
  EditorSettings().setValue(QLatin1String(kClickSelectsKey), selects);
}

namespace {
// A kind's settings key, view/<its section's name>/<what>: "view/guns/shown".
template <class Record>
QString KindKey(const char* what) {
  return QStringLiteral("view/%1/%2")
      .arg(QLatin1String(KindOf<Record>::kSection), QLatin1String(what));
}
}  // namespace

KindVisibility StoredKindVisibility() {
  const QSettings settings = EditorSettings();
  KindVisibility kinds;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    constexpr ObjectKind kind = KindOf<Record>::kKind;
    kinds.SetShown(kind, settings.value(KindKey<Record>("shown"), true).toBool());
    kinds.SetLocked(kind, settings.value(KindKey<Record>("locked"), false).toBool());
  });
  return kinds;
}

void StoreKindVisibility(const KindVisibility& kinds) {
  QSettings settings = EditorSettings();
  // Both flags of each kind are written, changed or not.
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    settings.setValue(KindKey<Record>("shown"), kinds.Shown(KindOf<Record>::kKind));
    settings.setValue(KindKey<Record>("locked"), kinds.Locked(KindOf<Record>::kKind));
  });
}
