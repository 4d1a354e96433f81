#include "editor/kind_visibility.h"

#include <iterator>

namespace {
constexpr ObjectKind kKinds[] = {ObjectKind::Sprite, ObjectKind::Generator, ObjectKind::Gun};
constexpr const char* kPluralNames[] = {"спрайты", "генераторы", "пушки"};  // in kKinds' order

// The names of the kinds `pick` takes, comma-separated.
template <class Pick>
std::string NamesOf(Pick pick) {
  std::string list;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (!pick(kKinds[i])) continue;
    if (!list.empty()) list += ", ";
    list += kPluralNames[i];
  }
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
