#include "editor/editor_settings.h"

namespace {
constexpr const char* kGridOnKey = "grid/on";
constexpr const char* kGridStepKey = "grid/step";
constexpr const char* kObjectsPanelKey = "panels/objects";
}  // namespace

QSettings EditorSettings() {
  return QSettings(QStringLiteral("Tarvelon"), QStringLiteral("tarvelon-editor"));
}

GridSnap StoredGrid() {
  const QSettings settings = EditorSettings();
  GridSnap grid;
  grid.On = settings.value(QLatin1String(kGridOnKey), false).toBool();
  bool read = false;
  const float step = settings.value(QLatin1String(kGridStepKey)).toFloat(&read);
  if (read && UsableGridStep(step)) grid.Step = step;
  return grid;
}

void StoreGrid(const GridSnap& grid) {
  QSettings settings = EditorSettings();
  settings.setValue(QLatin1String(kGridOnKey), grid.On);
  settings.setValue(QLatin1String(kGridStepKey), double(grid.Step));
}

bool StoredObjectsPanelShown() {
  return EditorSettings().value(QLatin1String(kObjectsPanelKey), false).toBool();
}

void StoreObjectsPanelShown(bool shown) {
  EditorSettings().setValue(QLatin1String(kObjectsPanelKey), shown);
}
