// The right-click menu's list of the objects under the pointer, topmost first,
// by number and name: in a crowd, the one wanted is chosen from it. It comes
// last, so the menu's own entries keep their places.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "editor/crowd_pick.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/object_names.h"
#include "editor/panels/generator_panel.h"

namespace {
// A crowd longer than this is listed in part: a menu taller than the screen
// helps nobody, and the rest can be reached by Alt+click.
constexpr size_t kListedAtMost = 20;

QStringList ItemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
  return items;
}
}  // namespace

void TForm1::AddCrowdEntries(QMenu* menu, ObjectKind kind, const ViewPointer& pointer) {
  if (select_.Carried() || !session_.Kinds.Pickable(kind)) return;
  const QStringList generatorKinds = ItemsOf(generators_->ComboBox1);
  ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(level_);
    const std::vector<int32_t> under =
        ObjectsUnderPoint(system, TPoint2f{pointer.world.x, pointer.world.y}, session_.DrawnRows);
    if (!under.empty()) menu->addSeparator();
    for (size_t k = 0; k < under.size() && k < kListedAtMost; ++k) {
      const int32_t number = under[k];
      const Record& item = system.Items[size_t(number - 1)];
      QString name;
      if constexpr (std::is_same_v<Record, TXObject>) name = SpriteImageText(item.FileName);
      if constexpr (std::is_same_v<Record, TGenerator>)
        name = GeneratorKindText(generatorKinds, item.Kind);
      if constexpr (std::is_same_v<Record, TGun>) name = GunVersionText(item.Version);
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
