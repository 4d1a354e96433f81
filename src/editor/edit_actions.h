// The Edit menu's actions over the document's choice: Cut, Copy, Paste,
// Duplicate, Delete, Select All and the drawing order. The menus, the keys and
// the view's context menu only call them. Each acts on the chosen objects of the
// kind in hand alone, in list order; with nothing chosen it does nothing and says
// so in the status bar. The clipboard holds the map tool's JSON
// (editor/clipboard_records.h); pasted objects land under the cursor, or in the
// middle of the view when the cursor is elsewhere.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "level/level.h"
#include "level/object_order.h"
#include "mapfile/map_file.h"

class LevelDocument;
struct EditSession;

// What the status bar says when a key or menu action finds nothing chosen.
inline constexpr const char* kNothingChosen = "Ничего не выбрано.";

// What the actions need of the window around them.
class EditActionHost {
 public:
  virtual ~EditActionHost() = default;
  // Ends a carry or a band, putting everything back; false when none was going on.
  virtual bool CancelAction() = 0;
  // The kind the actions act on: the carried one, the selection mode's, else the
  // tab on show's.
  virtual ObjectKind KindInHand() const = 0;
  // Why nothing happened, in the status bar for a while.
  virtual void Note(const QString& text) = 0;
  // Objects of one kind were added and chosen: its tab and its selection mode
  // take them in hand.
  virtual void TakeInHand(ObjectKind kind) = 0;
  // After an action: the tabs, the outline and the Edit menu show the result.
  virtual void ShowResult() = 0;
};

// Deletes objects `numbers` of a kind as one step; the last object left is
// current, and nothing is chosen (the Удалить buttons share this).
void DeleteObjects(LevelDocument& document, ObjectKind kind, const std::vector<int32_t>& numbers);

class EditActions {
 public:
  EditActions(LevelDocument& document, EditSession& session, EditActionHost& host);

  void Cut();
  void Copy();
  void Paste();
  // The clipboard's objects at the places they were copied from.
  void PasteInPlace();
  // The choice again, one grid step up and to the right, chosen in its place.
  void Duplicate();
  void Delete();
  void SelectAll();
  // Moves the chosen sprites in the drawing order, as one step.
  void Reorder(OrderChange change);
  // Empties the choice of every kind (Escape's step after a cancel); false when
  // nothing was chosen.
  bool ClearChoice();

 private:
  // The choice of the kind in hand as records, in list order (none, and the
  // status bar says so, when nothing is chosen); puts a carried object back first.
  std::optional<MapContents> ChosenRecords();
  // The choice onto the clipboard; false when nothing is chosen.
  bool CopyChosen();
  // The clipboard's objects; none, and the status bar says why, when it holds none.
  std::optional<MapContents> ClipboardRecords();
  // Adds the records as one step ("Paste ...") and makes them the choice, on
  // their kind's tab.
  void AddRecords(MapContents records, const char* verb);
  void NothingChosen();

  LevelDocument& document_;
  EditSession& session_;
  EditActionHost& host_;
};
