#include "editor/edit_session.h"

namespace {
bool Placing(int32_t mode) {
  return mode == kModeSpritePlace || mode == kModeGeneratorPlace || mode == kModeGunPlace;
}

bool Selecting(int32_t mode) {
  return mode == kModeSpriteSelect || mode == kModeGeneratorSelect || mode == kModeGunSelect;
}

template <class Record>
void MoveTo(Record& record, const TPoint3f& world) {
  record.X = world.x;
  record.Y = world.y;
  record.Z = world.z;
}
}  // namespace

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
  outline.carried = Selecting(session.EditorMode) && session.Grabbing();
  if (session.Carried) {
    const size_t carriedKind = session.Carried->PickedUp.index();  // variant order = kinds
    if (carriedKind == static_cast<size_t>(shown)) return outline;
  }
  outline.kind = shown;
  switch (shown) {
    case ObjectKind::Sprite:
      outline.number = session.SelectedSprite;
      break;
    case ObjectKind::Generator:
      outline.number = session.SelectedGenerator;
      break;
    case ObjectKind::Gun:
      outline.number = session.SelectedGun;
      break;
  }
  return outline;
}

PickTarget PickTargetOf(const EditSession& session) {
  if (TemplateFollowsCursor(session)) return PickTarget::Surface;
  switch (session.EditorMode) {
    case kModeSpriteSelect:
      return PickTarget::Sprites;
    case kModeGeneratorSelect:
      return PickTarget::Generators;
    case kModeGunSelect:
      return PickTarget::Guns;
    default:
      return PickTarget::Nothing;
  }
}

bool TemplateFollowsCursor(const EditSession& session) {
  return Placing(session.EditorMode) || (Selecting(session.EditorMode) && session.Grabbing());
}

void FollowCursor(EditSession& session, const TPoint3f& world) {
  if (!TemplateFollowsCursor(session)) return;
  switch (session.EditorMode) {
    case kModeSpritePlace:
    case kModeSpriteSelect:
      MoveTo(session.SpriteTemplate, world);
      break;
    case kModeGeneratorPlace:
    case kModeGeneratorSelect:
      MoveTo(session.GeneratorTemplate, world);
      break;
    default:
      MoveTo(session.GunTemplate, world);
      break;
  }
}

Preview PreviewOf(const EditSession& session) {
  Preview preview;
  if (!TemplateFollowsCursor(session)) return preview;
  switch (session.EditorMode) {
    case kModeSpritePlace:
      preview.underCounts = true;
      [[fallthrough]];
    case kModeSpriteSelect:
      preview.object = session.SpriteTemplate;
      break;
    case kModeGeneratorPlace:
    case kModeGeneratorSelect:
      preview.object = session.GeneratorTemplate;
      break;
    default:
      preview.object = session.GunTemplate;
      break;
  }
  return preview;
}

void EndCarry(EditSession& session) { session.Carried.reset(); }

void PutBackCarried(EditSession& session, Level& level) {
  if (!session.Carried) return;
  struct PutBack {
    Level& level;
    void operator()(const TXObject& s) const { AddSprite(level.SpriteSystem, s); }
    void operator()(const TGenerator& g) const { AddGenerator(level.GeneratorSystem, g); }
    void operator()(const TGun& g) const { AddGun(level.GunSystem, g); }
  };
  std::visit(PutBack{level}, session.Carried->PickedUp);
  session.Carried.reset();
}
