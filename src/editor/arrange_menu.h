// The Edit menu's entries for arranging the choice: Paste in Place, Align,
// Distribute and Replace Image, and the tabs' position fields. Built beside the
// window's own entries and found, as they are, by object name.
#pragma once

#include <QObject>

#include "editor/arrange_actions.h"

class EditActions;
class PositionFields;
class QMenu;
class QWidget;
class UserPrompts;

class ArrangeMenu : public QObject {
  Q_OBJECT
 public:
  // `window` holds the Edit menu, the readouts and the catalogue list (by their
  // object names); the actions act through `document` and `host`, and report
  // their errors through `prompts`.
  ArrangeMenu(QWidget* window, LevelDocument& document, EditActionHost& host,
              EditActions& editActions, UserPrompts& prompts);

  ArrangeActions& Actions() { return actions_; }

 private:
  void AddEntries(QWidget* window, EditActions& editActions);
  // The catalogue image the designer picked, -1 for none.
  int32_t PickedImage() const;

  ArrangeActions actions_;
  QWidget* window_;
  UserPrompts& prompts_;
  PositionFields* fields_ = nullptr;
};
