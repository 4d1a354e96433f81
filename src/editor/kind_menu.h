// View > Sprites / Generators / Guns (a submenu per kind), each with a checkable
// Show and Lock, and the status bar's label naming what is hidden or locked. The
// state is kept in the user's settings, never in the level.
#pragma once

#include <QObject>

#include "editor/kind_visibility.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

class KindVisibilityMenu : public QObject {
  Q_OBJECT
 public:
  // Adds the three submenus to `view` before `before` (its end when null) and the
  // label to `bar`, set as stored.
  KindVisibilityMenu(QMenu* view, QAction* before, QStatusBar* bar, QObject* parent);

  const KindVisibility& State() const { return state_; }

 signals:
  // The designer hid, showed, locked or unlocked a kind.
  void changed(const KindVisibility& state);

 private:
  void Take(ObjectKind kind, bool shown, bool locked);
  void ShowState();

  KindVisibility state_;
  QLabel* label_ = nullptr;
};
