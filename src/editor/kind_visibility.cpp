#include "editor/kind_visibility.h"

#include "editor/kinds/kinds.h"

namespace {
// The names of the kinds `pick` takes, comma-separated, in the kinds' order.
template <class Pick>
std::string NamesOf(Pick pick) {
  std::string list;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    if (!pick(KindOf<Record>::kKind)) return;
    if (!list.empty()) list += ", ";
    list += KindOf<Record>::kPlural;
  });
  return list;
}
}  // namespace

std::string KindVisibilityText(const KindVisibility& kinds) {
  const std::string hidden = NamesOf([&](ObjectKind kind) { return !kinds.Shown(kind); });
  // A hidden kind is out of reach anyway: only shown kinds are named locked.
  const std::string locked =
      NamesOf([&](ObjectKind kind) { return kinds.Shown(kind) && kinds.Locked(kind); });
  std::string text;
  if (!hidden.empty()) text = "Скрыты: " + hidden;
  if (!locked.empty()) text += (text.empty() ? "Заблокированы: " : "; заблокированы: ") + locked;
  return text;
}
