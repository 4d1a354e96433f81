/*
 * Copies the level in memory into plain records, runs the map file rules over them and shows the
 * findings in a dialog, one row each. ShowFindings keeps the findings beside the rows, so that a
 * click can turn a row back into an object. A finding names its object by section and an index
 * from 0; the row texts and the signal give the number from 1.
 */
#include "editor/level_check.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "render/view_geometry.h"

namespace {

MapContents RecordsOf(const Level& level) {
  MapContents contents;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(level);
    // Only the first Count entries are taken: whatever Items holds past them is not part of the
    // level.
    KindOf<Record>::Records(contents).assign(system.Items.begin(),
                                             system.Items.begin() + system.Count);
  });
  return contents;
}

// Arguments go in through one arg call, which fills all markers at once, so a "%1" inside a file
// name stays as it is.
QString WhatIsWrong(const RuleFinding& f) {
  const QString field = QString::fromStdString(f.field);
  const QString value = QString::fromStdString(f.value);
  const QString expected = QString::fromStdString(f.expected);
  switch (f.rule) {
    case Rule::NotInList:
      return QStringLiteral("%1 = %2: нет в списке редактора (0 .. %3)")
          .arg(field, value, expected);
    case Rule::Negative:
      return QStringLiteral("%1 = %2: отрицательное значение").arg(field, value);
    case Rule::NotFinite:
      return QStringLiteral("%1 = %2: не конечное число").arg(field, value);
    case Rule::EmptyName:
      return QStringLiteral("%1: пустое имя файла").arg(field);
    case Rule::NotInCatalogue:
      return QStringLiteral("%1 «%2»: нет в каталоге спрайтов").arg(field, value);
    case Rule::RowOrSlot:
      return QStringLiteral("%1 = %2, а загрузка даст %3").arg(field, value, expected);
    case Rule::OutsideTheStrip:
      return QStringLiteral("%1 = %2: за шириной полосы (±%3)").arg(field, value, expected);
  }
  // A rule without a wording above falls back to the finding's own message.
  return QString::fromStdString(f.message);
}

}  // namespace

std::vector<RuleFinding> CheckLevelAgainstRules(const Level& level) {
  // The catalogue's names go by pointer, without a copy.
  return CheckLevelRules(RecordsOf(level), {LevelHalfWidth(), &level.SpriteSystem.CatalogueNames});
}

QString FindingText(const RuleFinding& finding) {
  // The free text comes last in the chain, so no later arg can replace a marker inside it. Index 3
  // reads as number 4.
  return QStringLiteral("%1 %2 — %3: %4")
      .arg(QString::fromUtf8(NounOf(static_cast<ObjectKind>(finding.section))))
      .arg(finding.index + 1)
      .arg(finding.severity == RuleSeverity::Error ? QStringLiteral("ошибка")
                                                   : QStringLiteral("предупреждение"))
      .arg(WhatIsWrong(finding));
}

LevelCheckWindow::LevelCheckWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Check Level"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("LevelCheckSummary"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LevelCheckList"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(list_);
  resize(560, 320);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Rows are added in the order of findings_, so the row is its index.
    const RuleFinding& f = findings_[size_t(list_->row(item))];
    emit objectChosen(static_cast<ObjectKind>(f.section), int32_t(f.index) + 1);
  });
}

void LevelCheckWindow::ShowFindings(std::vector<RuleFinding> findings) {
  findings_ = std::move(findings);
  list_->clear();
  size_t errors = 0;
  for (const RuleFinding& f : findings_) {
    list_->addItem(FindingText(f));
    // Counts as 1 or 0; the rest are shown as warnings: 5 findings with 2 errors give 3.
    errors += f.severity == RuleSeverity::Error;
  }
  summary_->setText(findings_.empty()
                        ? QStringLiteral("Уровень соответствует правилам редактора.")
                        : QStringLiteral("Ошибок: %1, предупреждений: %2. Щелчок по строке "
                                         "показывает объект.")
                              .arg(errors)
                              .arg(findings_.size() - errors));
  show();
  raise();
}

void TForm1::CheckLevel1Click() {
  // Checks the level being edited, unsaved changes included, not its file.
  Guarded([this] { LevelCheck->ShowFindings(CheckLevelAgainstRules(level_)); });
}
