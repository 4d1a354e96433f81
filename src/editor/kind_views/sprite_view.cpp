// What the window knows of decor sprites beyond their description
// (editor/kinds/sprite_kind.h): the properties the "Спрайты" tab edits.
#include "editor/kinds/kinds.h"
#include "editor/object_names.h"
#include "editor/property_table.h"

namespace {

// As the size bar does: the height follows the image's aspect.
void WriteSpriteWidth(void* record, double value) {
  auto& sprite = *static_cast<TXObject*>(record);
  sprite.Width = float(value);
  sprite.Height = sprite.Aspect * sprite.Width;
}

// The view shows a new angle at once and spins on from there.
void WriteSpriteAngle(void* record, double value) {
  auto& sprite = *static_cast<TXObject*>(record);
  sprite.Angle = float(value);
  ResetShownPose(sprite);
}

QString SpriteImageOf(const void* record) {
  return SpriteImageText(static_cast<const TXObject*>(record)->FileName);
}

constexpr double (*kNoRead)(const void*) = nullptr;

// The size bar's position is the sprite's width x 100 (editor/panels/sprite_panel.h).
constexpr PropertyRow kSpriteRows[] = {
    {"FileName", "ListBox1", 0, 0, "", "", "Картинка", FieldValue::Name, true, 1, nullptr, kNoRead,
     nullptr, SpriteImageOf},
    {"Width", "TrackBar1", 0, 1000, "width x 100", "Resize sprite", "Размер", FieldValue::Bar,
     false, 100, nullptr, FieldOf<&TXObject::Width>::Read, WriteSpriteWidth},
    {"Angle", "TrackBar2", 0, 360, "degrees", "Turn sprite", "Угол", FieldValue::Bar, false, 1,
     nullptr, FieldOf<&TXObject::Angle>::Read, WriteSpriteAngle},
    {"Spin", "TrackBar3", 0, 360, "degrees per second", "Change sprite spin", "Вращение",
     FieldValue::Bar, false, 1, nullptr, FieldOf<&TXObject::Spin>::Read,
     FieldOf<&TXObject::Spin>::Write},
};

}  // namespace

std::span<const PropertyRow> KindOf<TXObject>::Properties() { return kSpriteRows; }
std::span<const PropertyRow> KindOf<TXObject>::ShownProperties() { return {}; }
