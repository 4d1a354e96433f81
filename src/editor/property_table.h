// The editable properties of each kind as one table per kind, found by its
// record type (KindOf<Record>::Properties, each in its kind's own file,
// editor/kind_views/): the record's field, the tab control that edits it (by
// object name), the control's range, the text its edit is undone as, and the
// objects panel's column that shows it. The window takes the controls' ranges
// and the undo texts from here, and the panel its columns: what each shows, how
// it sorts and how a typed value is checked and written. A new property is a
// field of the record, its place in the file layout and a row in its kind's table.
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "level/level.h"

// How a field is shown, sorted and typed in the objects panel.
enum class FieldValue {
  Name,       // a name (a sprite's image): shown, sorted by name, not typed (a list picks it)
  Flag,       // a check box: "да" / "нет"
  ListEntry,  // a generator list's entry: its caption; typed as one or as its place from 1
  Whole,      // a typed whole number, at least `minimum`
  Bar,        // a bar's position / scale, from minimum to maximum positions
  Size,       // width × height, shown only
};

// The captions of the generator lists, as the tab's lists show them.
struct GeneratorLists {
  QStringList kinds, variants;
};

struct PropertyRow {
  const char* field;    // the record's field
  const char* control;  // the tab control's object name
  // The control's positions (a bar's, in its unit below); both 0 for a typed
  // number or a list, whose values the field's own checks bound.
  int minimum, maximum;
  const char* unit;
  const char* undoText;     // the Edit menu's "Undo ..." for an edit from the control
  const char* panelColumn;  // the objects panel's column showing it, nullptr for none

  // --- How the objects panel shows and writes the field ---
  FieldValue value = FieldValue::Name;
  bool namesObject = false;  // the panel's name column (after the number)
  float scale = 1;           // bar positions per stored unit (the size bar: 100)
  const QStringList GeneratorLists::*list = nullptr;  // a list entry's captions
  double (*read)(const void* record) = nullptr;       // the stored value as a number
  // Writes a checked value as the control would (a size keeps the image's
  // aspect); nullptr: the panel does not write it.
  void (*write)(void* record, double value) = nullptr;
  // The text of a Name or a Size, which no number gives.
  QString (*text)(const void* record) = nullptr;
};

// A row's read and write of a plain field: FieldOf<&TGun::Version>::Read.
template <auto Member>
struct FieldOf;
template <class Record, class T, T Record::*Member>
struct FieldOf<Member> {
  static double Read(const void* record) {
    return double(static_cast<const Record*>(record)->*Member);
  }
  static void Write(void* record, double value) {
    static_cast<Record*>(record)->*Member = static_cast<T>(value);
  }
};

// Every kind's rows, in the tab's order.
std::span<const PropertyRow> PropertiesOf(ObjectKind kind);
// The row of the control with this object name, of any kind; nullptr for none.
const PropertyRow* PropertyOfControl(const char* objectName);
// The caption of the panel's name column for a kind.
const char* NameColumnOf(ObjectKind kind);
// The row that names an object of a kind (the panel's name column); nullptr for none.
const PropertyRow* NameRowOf(ObjectKind kind);

// The panel's columns of a kind's fields: its name row first, then the other
// rows with a column, then fields no tab control edits (a gun's size).
std::vector<const PropertyRow*> PanelColumnsOf(ObjectKind kind);

// `record` is always a record of the kind the row belongs to.
QString FieldText(const PropertyRow& row, const void* record, const GeneratorLists& lists);
// Orders the column; a name's order is its text's (ObjectListModel ranks them).
double FieldKey(const PropertyRow& row, const void* record);

// A value typed for a field, read with the tab control's checks: the value the
// control would write, or why it is refused (a sentence in the window's words).
struct FieldInput {
  double value = 0;
  QString problem;  // empty when accepted
};
FieldInput ReadFieldText(const PropertyRow& row, const QString& text, const GeneratorLists& lists);
