/*
 * Keeps a list of level paths in the settings: remembering moves a path to the front, and reading
 * drops the paths that are no longer files.
 */
#include "editor/recent_levels.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "editor/editor_settings.h"

namespace {

constexpr const char* kRecentKey = "recentLevels";

QStringList ExistingOnly(const QStringList& paths) {
  QStringList existing;
  for (const QString& path : paths)
    if (QFileInfo(path).isFile()) existing.append(path);
  return existing;
}

}  // namespace

std::vector<std::string> RecentLevels() {
  QSettings settings = EditorSettings();
  const QStringList stored = settings.value(QLatin1String(kRecentKey)).toStringList();
  const QStringList existing = ExistingOnly(stored);
  // Written back only when something dropped out, so a plain read leaves the settings alone.
  if (existing != stored) settings.setValue(QLatin1String(kRecentKey), existing);
  std::vector<std::string> paths;
  for (const QString& path : existing) paths.push_back(QFile::encodeName(path).toStdString());
  return paths;
}

void RememberRecentLevel(const std::string& path) {
  const QString absolute = QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath();
  QSettings settings = EditorSettings();
  QStringList paths = settings.value(QLatin1String(kRecentKey)).toStringList();
  // Removing every equal entry first keeps a path single: remembering B in A, B, C gives B, A, C.
  paths.removeAll(absolute);
  paths.prepend(absolute);
  while (paths.size() > kRecentLevelsKept) paths.removeLast();
  settings.setValue(QLatin1String(kRecentKey), paths);
}
