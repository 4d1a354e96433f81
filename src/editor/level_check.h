// File > Check Level: the level against the rules a build checks with
// `tarvelon-map check --rules` (mapfile/level_rules.h), listed one finding a
// row as the objects panel lists objects; a click on a row goes to its object.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "mapfile/level_rules.h"

class QLabel;
class QListWidget;

// The rules on the level as it is, the loaded catalogue's names as the catalogue.
std::vector<RuleFinding> CheckLevelAgainstRules(const Level& level);
// A finding in the window's words: "Генератор 4 — ошибка: Kind = 7 …".
QString FindingText(const RuleFinding& finding);

class LevelCheckWindow : public QDialog {
  Q_OBJECT
 public:
  explicit LevelCheckWindow(QWidget* parent = nullptr);
  // Lists the findings (replacing what was listed) and shows the window.
  void ShowFindings(std::vector<RuleFinding> findings);

 signals:
  // The designer clicked the finding of this object (number 1-based).
  void objectChosen(ObjectKind kind, int32_t number);

 private:
  QLabel* summary_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<RuleFinding> findings_;
};
