// A tab of the window for one kind of object: its page, its controls, the
// readouts of the tab's current object, its step, focus and delete buttons, and
// what the next placed object of the kind is made from. The window builds one
// panel per kind, in the kinds' order (KindOf<Record>::MakePanel), and connects
// the described controls to its handlers; what a panel needs of the window is a
// PanelHost.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editor/busy_operation.h"
#include "editor/document.h"
#include "editor/edit_session.h"
#include "editor/kinds/kinds.h"
#include "editor/place_tool.h"
#include "editor/select_tool.h"

class QLabel;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QWidget;
class UserPrompts;

class PanelHost {
 public:
  virtual ~PanelHost() = default;
  // Ends a carry or a band, putting everything back; false when none was going on.
  virtual bool CancelAction() = 0;
  // Switches the mode, ending what the old mode's tool was doing.
  virtual void EnterMode(int32_t mode) = 0;
  // After a tool or a tab acted: the tabs and the Edit menu show the result.
  virtual void ShowToolResult() = 0;
  // Every tab's readouts of the selection.
  virtual void ShowSelection() = 0;
  // Chooses objects of a kind (the first current) and moves the camera to it.
  virtual void SelectObjects(ObjectKind kind, const std::vector<int32_t>& numbers) = 0;
  // Asks the camera onto a level point.
  virtual void FocusOn(float x, float y) = 0;
  // Why nothing happened, in the status bar for a while.
  virtual void Note(const QString& text) = 0;
};

// What every panel works on.
struct PanelContext {
  LevelDocument& document;
  EditSession& session;
  const SelectTool& select;
  bool& controlEventsOn;  // false while the editor writes into the controls
  PanelHost& host;
  UserPrompts& prompts;  // the window's, for the messages a tab shows
  QStatusBar*& status;   // the window's (built after the tabs): a long edit's busy note
};

class TabPanel : public QObject {
  Q_OBJECT
 public:
  // Adds the kind's page, under its caption, to `pages`.
  TabPanel(ObjectKind kind, QTabWidget* pages, const PanelContext& context);

  ObjectKind Kind() const { return kind_; }
  QWidget* Page() const { return page_; }

  // "предыдущий" (-1) and "следующий" (+1): the object before or after the
  // current one, wrapping round at both ends, chosen alone.
  void Step(int32_t step);
  // "Фокус": the camera onto the current object.
  void Focus();
  // "Удалить": the tab's targets (ObjectSelection::TargetsOf), or the message
  // box when the current object names none.
  void DeleteCurrent();
  // Return in the number box: chooses that object and moves the camera to it.
  void SelectTypedNumber();

  // Writes the current object into the tab's readouts and enables the controls
  // that have something to change.
  virtual void ShowSelection() = 0;
  // What the tab says the next object is, for the placing tool; none (and the
  // status bar says why) while a value it needs is not valid.
  virtual std::optional<PlaceTool::Placed> NextObject() = 0;
  // The box the tab's object number is typed into.
  virtual QLineEdit* NumberBox() const = 0;

  // A line edit of the tab, and how the window treats it: Return in any gives the
  // keys back to the view.
  struct Field {
    enum class Role {
      Number,  // the object number box
      Value,   // a number field: marked while not valid, its typing one undo step
      Typed,   // the line of a spin box
    };
    QLineEdit* edit;
    Role role;
  };
  virtual std::vector<Field> Fields() const = 0;

  // What the carried objects of the kind take from the tab when dropped: by
  // default nothing.
  virtual DropEdit AtDrop(int32_t /*grabbed*/) { return {}; }

 protected:
  Level& level() { return context_.document.Content(); }
  ObjectSelection& selection() { return context_.document.Selection(); }
  EditSession& session() { return context_.session; }
  ControlTarget Target() const { return ControlTargetOf(context_.session, kind_); }
  bool EventsOn() const { return context_.controlEventsOn; }

  // The position readouts and the tab's line for the current object (none:
  // nullptr), as the three tabs show them.
  void ShowPlace(QLabel* x, QLabel* y, QLabel* line, const float* objectX, const float* objectY);
  // In its own selection mode a kind with nothing selected has nothing for its
  // controls to change: they are disabled. Elsewhere they keep the values the
  // next object of the kind is placed with, so they stay usable.
  bool ControlsUsable(bool selected) const;
  // A click that needs `field` while its text is not a valid number: the status
  // bar says which field (named by its caption) and why; nothing is placed.
  void RefuseClick(const QLineEdit* field, const QLabel* caption);
  // The text an edit from this control is undone as (the property table's).
  static QString EditTextOf(const QObject* control);

  // Applies change to what the kind's controls edit now: the next object's
  // template directly, or copies of the tab's targets, recorded as one edit of the
  // document (unchanged copies record nothing).
  template <class Record, class Change>
  void EditWithControls(const QObject* control, Change change);

  PanelContext context_;

 private:
  TabPanel(ObjectKind kind, QWidget* page, const PanelContext& context);

  // The tab's line: its current object (`exists`: it names one), whether it is
  // chosen, how many more are.
  QString TargetLine(bool exists) const;

  ObjectKind kind_;
  QWidget* page_;
};

template <class Record, class Change>
void TabPanel::EditWithControls(const QObject* control, Change change) {
  const ControlTarget target = Target();
  if (target == ControlTarget::Template) {
    change(session().Template<Record>());
    return;
  }
  auto& system = KindOf<Record>::System(level());
  const std::vector<int32_t> targets = selection().TargetsOf(kind_, system.Count);
  if (target != ControlTarget::Selected || targets.empty()) return;
  const BusyOperation busy(context_.status, int64_t(targets.size()));
  std::vector<std::pair<int32_t, Record>> edits;
  edits.reserve(targets.size());
  for (const int32_t number : targets) {
    Record edited = system.Items[number - 1];
    change(edited);
    edits.emplace_back(number, edited);
  }
  context_.document.Edit(std::move(edits), control, EditTextOf(control));
}
