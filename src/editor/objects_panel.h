// The objects panel: a dock beside the window listing the objects of the tab on
// show (ObjectListModel) under a filter box. Choosing rows chooses those
// objects (objectsChosen: the window selects them and moves the camera to the
// first); the rows follow the selection made elsewhere and the level's changes.
//
// Changes to the level come one by one (a delete of many is one command per
// object), so the panel follows them once the event loop is back, in one pass.
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "editor/edit_session.h"
#include "editor/object_list_model.h"

class QLineEdit;
class QTableView;

class ObjectsPanel : public QDockWidget {
  Q_OBJECT
 public:
  ObjectsPanel(const Level& level, const ObjectSelection& selection, QWidget* parent = nullptr);

  ObjectListModel& Model() { return model_; }
  // Shown or closed as the designer last left it (closed the first time).
  void ShowAsStored();
  // The kind the rows list (the tab on show).
  void ShowKind(ObjectKind kind);
  void SetGeneratorKinds(const QStringList& kinds);
  // The selection of the kind changed: the rows show it, the first in view.
  void FollowSelection();
  // The level changed: the rows follow it once the event loop is back.
  void LevelChanged();

 signals:
  // The designer chose these objects in the list, the one clicked last first.
  void objectsChosen(ObjectKind kind, const std::vector<int32_t>& numbers);

 private:
  void Refresh();
  void ChooseSelectedRows();

  const ObjectSelection& selection_;
  ObjectListModel model_;
  QLineEdit* filter_ = nullptr;
  QTableView* list_ = nullptr;
  QTimer refresh_;
  bool staleWhileClosed_ = false;  // edits came while closed: refresh when opened
  // While the panel writes the selection into the list, or hands the list's
  // own on: the list's selection signals are not a choice then.
  bool showingSelection_ = false;
};
