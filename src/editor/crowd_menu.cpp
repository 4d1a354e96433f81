// The right-click menu's list of the objects under the pointer, topmost first,
// by number and name (the objects panel's name column): in a crowd, the one
// wanted is chosen from it. It comes last, so the menu's own entries keep their
// places.
#include <QAction>
#include <QMenu>

#include "editor/crowd_pick.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/property_table.h"

namespace {
// A crowd longer than this is listed in part: a menu taller than the screen
// helps nobody, and the rest can be reached by Alt+click.
constexpr size_t kListedAtMost = 20;
}  // namespace

void TForm1::AddCrowdEntries(QMenu* menu, ObjectKind kind, const ViewPointer& pointer) {
  if (select_.Carried() || !session_.Kinds.Pickable(kind)) return;
  const PropertyRow* nameRow = NameRowOf(kind);
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(level_);
    const std::vector<int32_t> under =
        ObjectsUnderPoint(system, TPoint2f{pointer.world.x, pointer.world.y}, session_.DrawnRows);
    if (!under.empty()) menu->addSeparator();
    for (size_t k = 0; k < under.size() && k < kListedAtMost; ++k) {
      const int32_t number = under[k];
      const Record& item = system.Items[size_t(number - 1)];
      const QString name =
          nameRow != nullptr ? FieldText(*nameRow, &item, namingLists_) : QString();
      QAction* entry = menu->addAction(QString::fromUtf8("№ %1  %2").arg(number).arg(name));
      entry->setCheckable(true);
      entry->setChecked(selection_.IsChosen(kind, number));
      connect(entry, &QAction::triggered, this, [this, kind, number] {
        Guarded([this, kind, number] {
          if (number > CountOf(level_, kind)) return;  // the level changed under the menu
          selection_.Choose(kind, {number});
          ShowSelection();
        });
      });
    }
  });
}
