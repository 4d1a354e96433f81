// The editable properties of each kind as one table: the record's field, the
// tab control that edits it (by object name), the control's range, the text its
// edit is undone as, and the objects panel's column that shows it. The window
// takes the controls' ranges and the undo texts from here, and the panel its
// name column's caption; a new property is a field of the record, its place in
// the file layout and a row here.
#pragma once

#include <span>

#include "level/level.h"

struct PropertyRow {
  const char* field;    // the record's field
  const char* control;  // the tab control's object name
  // The control's positions (a bar's, in its unit below); both 0 for a typed
  // number or a list, whose values the field's own checks bound.
  int minimum, maximum;
  const char* unit;
  const char* undoText;     // the Edit menu's "Undo ..." for an edit from the control
  const char* panelColumn;  // the objects panel's column showing it, nullptr for none
};

// Every kind's rows, in the tab's order.
std::span<const PropertyRow> PropertiesOf(ObjectKind kind);
// The row of the control with this object name, of any kind; nullptr for none.
const PropertyRow* PropertyOfControl(const char* objectName);
// The caption of the panel's name column for a kind.
const char* NameColumnOf(ObjectKind kind);
