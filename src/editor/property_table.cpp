#include "editor/property_table.h"

#include <cstring>

namespace {

// The size bar's position is the sprite's width x 100 (editor/main_window.h).
constexpr PropertyRow kSpriteRows[] = {
    {"FileName", "ListBox1", 0, 0, "", "", "Картинка"},
    {"Width", "TrackBar1", 0, 1000, "width x 100", "Resize sprite", nullptr},
    {"Angle", "TrackBar2", 0, 360, "degrees", "Turn sprite", nullptr},
    {"Spin", "TrackBar3", 0, 360, "degrees per second", "Change sprite spin", nullptr},
};
constexpr PropertyRow kGeneratorRows[] = {
    {"RandomX", "CheckBox1", 0, 0, "", "Change generator random X", nullptr},
    {"Kind", "ComboBox1", 0, 0, "", "Change generator kind", "Вид"},
    {"Variant", "ComboBox2", 0, 0, "", "Change generator variant", nullptr},
    {"Frequency", "Edit2", 0, 0, "per second", "Change generator frequency", nullptr},
    {"Quantity", "Edit3", 0, 0, "", "Change generator quantity", nullptr},
};
constexpr PropertyRow kGunRows[] = {
    {"Version", "Edit6", 0, 0, "", "Change gun version", "Версия"},
};

}  // namespace

std::span<const PropertyRow> PropertiesOf(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Sprite:
      return kSpriteRows;
    case ObjectKind::Generator:
      return kGeneratorRows;
    case ObjectKind::Gun:
      break;
  }
  return kGunRows;
}

const PropertyRow* PropertyOfControl(const char* objectName) {
  for (const ObjectKind kind : {ObjectKind::Sprite, ObjectKind::Generator, ObjectKind::Gun})
    for (const PropertyRow& row : PropertiesOf(kind))
      if (std::strcmp(row.control, objectName) == 0) return &row;
  return nullptr;
}

const char* NameColumnOf(ObjectKind kind) {
  for (const PropertyRow& row : PropertiesOf(kind))
    if (row.panelColumn != nullptr) return row.panelColumn;
  return "";
}
