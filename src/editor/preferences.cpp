// Edit > Preferences: a small box of the designer's own habits, kept in the
// user's settings. Today one choice: what a click in a selection mode does.
#include <QAction>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/editor_settings.h"
#include "editor/error_report.h"
#include "editor/main_window.h"

// Puts the stored choice into select_ before the menu entry is added. From then on the box reads
// select_ rather than the settings, so OK has to write both to keep them in step.
void TForm1::BuildPreferences() {
  select_.SetClickSelects(StoredClickSelects());
  EditMenu->addSeparator();
  QAction* preferences = EditMenu->addAction(QStringLiteral("Preferences…"));
  preferences->setObjectName(QStringLiteral("Preferences1"));
  // On macOS this role moves the entry into the application menu, whatever its text.
  preferences->setMenuRole(QAction::PreferencesRole);
  connect(preferences, &QAction::triggered, this, [this] {
    Guarded([this] {
      // Window-modal and not waited for: the frames go on behind it.
      auto* box = new QDialog(this);
      box->setObjectName(QStringLiteral("PreferencesBox"));
      // Each opening builds a new box; closing one deletes it together with its child buttons and
      // group.
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setWindowTitle(QStringLiteral("Preferences"));
      auto* picksUp = new QRadioButton(QStringLiteral("A click picks up the object"), box);
      picksUp->setObjectName(QStringLiteral("ClickPicksUp"));
      auto* selects = new QRadioButton(QStringLiteral("A click selects, a drag moves"), box);
      selects->setObjectName(QStringLiteral("ClickSelects"));
      auto* group = new QButtonGroup(box);
      group->addButton(picksUp);
      group->addButton(selects);
      (select_.ClickSelects() ? selects : picksUp)->setChecked(true);
      auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, box);
      auto* layout = new QVBoxLayout(box);
      layout->addWidget(picksUp);
      layout->addWidget(selects);
      layout->addWidget(buttons);
      connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
      connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
      // Runs for OK only, so Cancel or Escape leaves the choice as it was. Reading `selects` alone
      // is enough, because the group keeps the two buttons exclusive.
      connect(box, &QDialog::accepted, this, [this, selects] {
        // Needs its own Guarded: this runs long after the one that opened the box has returned.
        Guarded([this, selects] {
          select_.SetClickSelects(selects->isChecked());
          StoreClickSelects(selects->isChecked());
          ShowToolResult();
        });
      });
      box->open();
    });
  });
}
