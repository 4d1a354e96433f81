// What the window knows of guns beyond their description
// (editor/kinds/gun_kind.h): the property the "Пушки" tab edits, and the size
// the objects panel shows.
#include "editor/kinds/kinds.h"
#include "editor/property_table.h"
#include "editor/readout_text.h"

namespace {

// As the version box does for guns edited where they are.
void WriteGunVersion(void* record, double value) {
  auto& gun = *static_cast<TGun*>(record);
  gun.Version = int32_t(value);
  if (gun.Version == kStandardGunVersion) ApplyStandardGunLook(gun);
}

QString GunSizeText(const void* record) {
  const auto& gun = *static_cast<const TGun*>(record);
  return SingleText(gun.Width) + QString::fromUtf8(" × ") + SingleText(gun.Height);
}

constexpr PropertyRow kGunRows[] = {
    {"Version", "Edit6", 0, 0, "", "Change gun version", "Версия", FieldValue::Whole, true, 1,
     nullptr, FieldOf<&TGun::Version>::Read, WriteGunVersion},
};
// Shown by the panel, edited by no tab control: the version sets a gun's size.
constexpr PropertyRow kGunShownRows[] = {
    {"Width", "", 0, 0, "", "", "Размер", FieldValue::Size, false, 1, nullptr,
     FieldOf<&TGun::Width>::Read, nullptr, GunSizeText},
};

}  // namespace

std::span<const PropertyRow> KindOf<TGun>::Properties() { return kGunRows; }
std::span<const PropertyRow> KindOf<TGun>::ShownProperties() { return kGunShownRows; }
