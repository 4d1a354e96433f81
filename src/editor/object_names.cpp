/*
 * Makes the display names that both the table cells and the name filter use, so that a filter
 * matches what the panel shows.
 */
#include "editor/object_names.h"

#include "level/sprite_name.h"
#include "platform/cp1251.h"

QString SpriteImageText(const SpriteName& name) {
  const std::string& bytes = name.str();
  // CP1251 text with letters beyond ASCII is hardly ever valid UTF-8.
  const std::string utf8 = IsValidUtf8(bytes) ? bytes : Cp1251ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The number shown counts from 1; widening to 64 bits first lets 2147483647 become 2147483648
// instead of overflowing.
QString UnknownListValueText(int32_t value) {
  return QString::fromUtf8("%1 (неизвестный)").arg(qint64(value) + 1);
}

QString GeneratorKindText(const QStringList& kinds, int32_t kind) {
  return kind >= 0 && kind < kinds.size() ? kinds[kind] : UnknownListValueText(kind);
}

QString GunVersionText(int32_t version) { return QString::number(version); }
