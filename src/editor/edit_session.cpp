#include "editor/edit_session.h"

#include <algorithm>

namespace {
bool Placing(int32_t mode) {
  return mode == kModeSpritePlace || mode == kModeGeneratorPlace || mode == kModeGunPlace;
}

bool Selecting(int32_t mode) { return SelectionKindOf(mode).has_value(); }

template <class Record>
void MoveTo(Record& record, const TPoint3f& world) {
  record.X = world.x;
  record.Y = world.y;
  record.Z = world.z;
}

// A coordinate moved by the cursor's travel; no travel leaves it as it was, bits
// and all (-0 included).
float Moved(float from, float grab, float now) {
  const float travel = now - grab;
  return travel == 0 ? from : from + travel;
}
}  // namespace

std::optional<ObjectKind> SelectionKindOf(int32_t mode) {
  switch (mode) {
    case kModeSpriteSelect:
      return ObjectKind::Sprite;
    case kModeGeneratorSelect:
      return ObjectKind::Generator;
    case kModeGunSelect:
      return ObjectKind::Gun;
    default:
      return std::nullopt;
  }
}

int32_t& EditSession::Selected(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Sprite:
      return SelectedSprite;
    case ObjectKind::Generator:
      return SelectedGenerator;
    case ObjectKind::Gun:
      break;
  }
  return SelectedGun;
}

int32_t EditSession::Selected(ObjectKind kind) const {
  return const_cast<EditSession*>(this)->Selected(kind);
}

std::vector<int32_t> EditSession::SelectionOf(ObjectKind kind, int32_t count) const {
  std::vector<int32_t> numbers;
  const auto names = [count](int32_t n) { return n >= 1 && n <= count; };
  if (names(Selected(kind))) numbers.push_back(Selected(kind));
  for (const int32_t n : More(kind))
    if (names(n) && n != Selected(kind)) numbers.push_back(n);
  return numbers;
}

bool EditSession::IsSelected(ObjectKind kind, int32_t number) const {
  return number != 0 && (Selected(kind) == number || std::find(More(kind).begin(), More(kind).end(),
                                                               number) != More(kind).end());
}

void EditSession::Select(ObjectKind kind, const std::vector<int32_t>& numbers) {
  Selected(kind) = numbers.empty() ? 0 : numbers.front();
  More(kind).assign(numbers.empty() ? numbers.end() : numbers.begin() + 1, numbers.end());
}

ControlTarget ControlTargetOf(const EditSession& session, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Sprite:
      if (session.EditorMode == kModeSpritePlace) return ControlTarget::Template;
      return session.EditorMode == kModeSpriteSelect ? ControlTarget::Selected
                                                     : ControlTarget::Nothing;
    case ObjectKind::Generator:
      return session.EditorMode == kModeGeneratorPlace ? ControlTarget::Template
                                                       : ControlTarget::Selected;
    case ObjectKind::Gun:
      break;
  }
  return session.EditorMode == kModeGunPlace ? ControlTarget::Template : ControlTarget::Selected;
}

SelectionOutline OutlineOf(const EditSession& session, ObjectKind shown) {
  SelectionOutline outline;
  outline.kind = session.Carried ? session.Carried->Kind : shown;
  outline.number = session.Carried ? session.Carried->Number : session.Selected(shown);
  outline.more = session.More(outline.kind);
  outline.band = session.Band;
  return outline;
}

PickTarget PickTargetOf(const EditSession& session) {
  if (Placing(session.EditorMode) || (Selecting(session.EditorMode) && session.Grabbing()))
    return PickTarget::Surface;
  const auto kind = SelectionKindOf(session.EditorMode);
  if (!kind) return PickTarget::Nothing;
  constexpr PickTarget kObjectsOf[] = {PickTarget::Sprites, PickTarget::Generators,
                                       PickTarget::Guns};  // in ObjectKind's order
  return kObjectsOf[static_cast<int>(*kind)];
}

bool TemplateFollowsCursor(const EditSession& session) { return Placing(session.EditorMode); }

void FollowCursor(EditSession& session, const TPoint3f& world) {
  switch (session.EditorMode) {
    case kModeSpritePlace:
      MoveTo(session.SpriteTemplate, world);
      break;
    case kModeGeneratorPlace:
      MoveTo(session.GeneratorTemplate, world);
      break;
    case kModeGunPlace:
      MoveTo(session.GunTemplate, world);
      break;
    default:
      break;
  }
}

TPoint3f CarriedPlaceFor(const TPoint3f& from, const TPoint3f& grab, const TPoint3f& world) {
  return {Moved(from.x, grab.x, world.x), Moved(from.y, grab.y, world.y),
          Moved(from.z, grab.z, world.z)};
}

Preview PreviewOf(const EditSession& session) {
  Preview preview;
  if (!session.CursorInView) return preview;
  switch (session.EditorMode) {
    case kModeSpritePlace:
      preview.object = session.SpriteTemplate;
      preview.underCounts = true;
      break;
    case kModeGeneratorPlace:
      preview.object = session.GeneratorTemplate;
      break;
    case kModeGunPlace:
      preview.object = session.GunTemplate;
      break;
    default:
      break;
  }
  return preview;
}
