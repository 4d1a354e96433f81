#include "editor/editor_settings.h"

#include <algorithm>

#include "render/view_geometry.h"

namespace {
constexpr const char* kGridOnKey = "grid/on";
constexpr const char* kGridStepKey = "grid/step";
constexpr const char* kObjectsPanelKey = "panels/objects";
constexpr const char* kAnimateKey = "view/animate";
constexpr const char* kWindowGeometryKey = "window/geometry";
constexpr const char* kWindowMaximizedKey = "window/maximized";
constexpr const char* kTabKey = "window/tab";
constexpr const char* kCameraHeightKey = "view/cameraHeight";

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
  const int width = std::min(window.width(), screens.width());
  const int height = std::min(window.height(), screens.height());
  return {std::clamp(window.left(), screens.left(), screens.right() + 1 - width),
          std::clamp(window.top(), screens.top(), screens.bottom() + 1 - height), width, height};
}
}  // namespace

QSettings EditorSettings() {
  return QSettings(QStringLiteral("Tarvelon"), QStringLiteral("tarvelon-editor"));
}

GridSnap StoredGrid() {
  const QSettings settings = EditorSettings();
  GridSnap grid;
  grid.On = settings.value(QLatin1String(kGridOnKey), false).toBool();
  bool read = false;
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
// Settings keys per kind, in ObjectKind's order.
constexpr const char* kKindKeyNames[] = {"sprites", "generators", "guns"};
constexpr ObjectKind kSettingKinds[] = {ObjectKind::Sprite, ObjectKind::Generator, ObjectKind::Gun};
QString KindKey(size_t kind, const char* what) {
  return QStringLiteral("view/%1/%2").arg(QLatin1String(kKindKeyNames[kind]), QLatin1String(what));
}
}  // namespace

KindVisibility StoredKindVisibility() {
  const QSettings settings = EditorSettings();
  KindVisibility kinds;
  for (size_t i = 0; i < std::size(kSettingKinds); ++i) {
    kinds.SetShown(kSettingKinds[i], settings.value(KindKey(i, "shown"), true).toBool());
    kinds.SetLocked(kSettingKinds[i], settings.value(KindKey(i, "locked"), false).toBool());
  }
  return kinds;
}

void StoreKindVisibility(const KindVisibility& kinds) {
  QSettings settings = EditorSettings();
  for (size_t i = 0; i < std::size(kSettingKinds); ++i) {
    settings.setValue(KindKey(i, "shown"), kinds.Shown(kSettingKinds[i]));
    settings.setValue(KindKey(i, "locked"), kinds.Locked(kSettingKinds[i]));
  }
}
