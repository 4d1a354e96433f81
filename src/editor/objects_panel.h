// The objects panel: a dock beside the window listing the objects of the tab on
// show (ObjectListModel) under a filter box. Choosing rows chooses those
// objects (objectsChosen: the window selects them and moves the camera to the
// first); the rows follow the selection made elsewhere and the level's changes.
//
// Changes to the level may come several at a time (a step of several commands),
// so the panel follows them once the event loop is back, in one pass, reading
// again only the objects they touched (the document says which).
//
// A cell typed into writes its field, through the document, to its object, or
// to every chosen object when its object is one of several chosen.
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "editor/changed_objects.h"
#include "editor/document.h"
#include "editor/edit_session.h"
#include "editor/object_list_model.h"

class QLineEdit;
class QTableView;

class ObjectsPanel : public QDockWidget {
  Q_OBJECT
 public:
  explicit ObjectsPanel(LevelDocument& document, QWidget* parent = nullptr);

  ObjectListModel& Model() { return model_; }
  // Shown or closed as the designer last left it (closed the first time).
  void ShowAsStored();
  // The kind the rows list (the tab on show).
  void ShowKind(ObjectKind kind);
  void SetGeneratorLists(const QStringList& kinds, const QStringList& variants);
  // The selection of the kind changed: the rows show it, the first in view.
  void FollowSelection();
  // The level changed: the rows follow it once the event loop is back.
  void LevelChanged();
  // A cell's text typed for object `number` (the model's cellTyped).
  void CellTyped(int32_t number, int column, const QString& text);

 signals:
  // The designer chose these objects in the list, the one clicked last first.
  void objectsChosen(ObjectKind kind, const std::vector<int32_t>& numbers);
  // A typed cell was refused: why, for the status bar.
  void noteAsked(const QString& text);
  // Typed cells changed objects: the tab shows their values again.
  void cellsEdited();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  void ChooseSelectedRows();
  void ObjectsChanged(const ChangedObjects& change);

  LevelDocument& document_;
  const ObjectSelection& selection_;
  ObjectListModel model_;
  QLineEdit* filter_ = nullptr;
  QTableView* list_ = nullptr;
  QTimer refresh_;
  bool staleWhileClosed_ = false;  // edits came while closed: refresh when opened
  PendingChange pending_[3];       // by kind, since the rows last followed the level
  bool described_ = false;         // the next contentChanged was told of by objectsChanged
  // While the panel writes the selection into the list, or hands the list's
  // own on: the list's selection signals are not a choice then.
  bool showingSelection_ = false;
};
