// A value typed into a cell of the objects panel: read with the checks of the
// tab control that edits the same field, then written to every object it is
// for as one step of the document. X and Y move the objects (one move step).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/document.h"
#include "editor/object_list_model.h"

// Writes `text` into `column` of objects `numbers` of `kind`. Returns why the
// text is refused, naming the column ("" when written, or when it changes
// nothing); a refused text changes nothing.
QString EditCells(LevelDocument& document, ObjectKind kind, const std::vector<int32_t>& numbers,
                  const ObjectColumn& column, const QString& text, const GeneratorLists& lists);
