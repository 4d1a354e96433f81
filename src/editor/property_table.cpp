#include "editor/property_table.h"

#include <cmath>
#include <cstring>

#include "editor/object_names.h"
#include "editor/readout_text.h"
#include "platform/int_conversion.h"
#include "platform/number_text.h"

namespace {

template <auto Member>
struct FieldOf;
template <class Record, class T, T Record::*Member>
struct FieldOf<Member> {
  static double Read(const void* record) {
    return double(static_cast<const Record*>(record)->*Member);
  }
  static void Write(void* record, double value) {
    static_cast<Record*>(record)->*Member = static_cast<T>(value);
  }
};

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

// As the version box does for guns edited where they are.
void WriteGunVersion(void* record, double value) {
  auto& gun = *static_cast<TGun*>(record);
  gun.Version = int32_t(value);
  if (gun.Version == kStandardGunVersion) ApplyStandardGunLook(gun);
}

constexpr double (*kNoRead)(const void*) = nullptr;

// The size bar's position is the sprite's width x 100 (editor/main_window.h).
constexpr PropertyRow kSpriteRows[] = {
    {"FileName", "ListBox1", 0, 0, "", "", "Картинка", FieldValue::Name, true, 1, nullptr, kNoRead,
     nullptr},
    {"Width", "TrackBar1", 0, 1000, "width x 100", "Resize sprite", "Размер", FieldValue::Bar,
     false, 100, nullptr, FieldOf<&TXObject::Width>::Read, WriteSpriteWidth},
    {"Angle", "TrackBar2", 0, 360, "degrees", "Turn sprite", "Угол", FieldValue::Bar, false, 1,
     nullptr, FieldOf<&TXObject::Angle>::Read, WriteSpriteAngle},
    {"Spin", "TrackBar3", 0, 360, "degrees per second", "Change sprite spin", "Вращение",
     FieldValue::Bar, false, 1, nullptr, FieldOf<&TXObject::Spin>::Read,
     FieldOf<&TXObject::Spin>::Write},
};
constexpr PropertyRow kGeneratorRows[] = {
    {"RandomX", "CheckBox1", 0, 0, "", "Change generator random X", "Рендом по X", FieldValue::Flag,
     false, 1, nullptr, FieldOf<&TGenerator::RandomX>::Read, FieldOf<&TGenerator::RandomX>::Write},
    {"Kind", "ComboBox1", 0, 0, "", "Change generator kind", "Вид", FieldValue::ListEntry, true, 1,
     &GeneratorLists::kinds, FieldOf<&TGenerator::Kind>::Read, FieldOf<&TGenerator::Kind>::Write},
    {"Variant", "ComboBox2", 0, 0, "", "Change generator variant", "Вариант", FieldValue::ListEntry,
     false, 1, &GeneratorLists::variants, FieldOf<&TGenerator::Variant>::Read,
     FieldOf<&TGenerator::Variant>::Write},
    {"Frequency", "Edit2", 0, 0, "per second", "Change generator frequency", "Частота",
     FieldValue::Whole, false, 1, nullptr, FieldOf<&TGenerator::Frequency>::Read,
     FieldOf<&TGenerator::Frequency>::Write},
    {"Quantity", "Edit3", 0, 0, "", "Change generator quantity", "Количество", FieldValue::Whole,
     false, 1, nullptr, FieldOf<&TGenerator::Quantity>::Read,
     FieldOf<&TGenerator::Quantity>::Write},
};
constexpr PropertyRow kGunRows[] = {
    {"Version", "Edit6", 0, 0, "", "Change gun version", "Версия", FieldValue::Whole, true, 1,
     nullptr, FieldOf<&TGun::Version>::Read, WriteGunVersion},
};
// Shown by the panel, edited by no tab control: the version sets a gun's size.
constexpr PropertyRow kGunShownRows[] = {
    {"Width", "", 0, 0, "", "", "Размер", FieldValue::Size, false, 1, nullptr,
     FieldOf<&TGun::Width>::Read, nullptr},
};

std::span<const PropertyRow> ShownOnlyOf(ObjectKind kind) {
  if (kind == ObjectKind::Gun) return kGunShownRows;
  return {};
}

QString GunSizeText(const void* record) {
  const auto& gun = *static_cast<const TGun*>(record);
  return SingleText(gun.Width) + QString::fromUtf8(" × ") + SingleText(gun.Height);
}

QString ListProblem(const PropertyRow& row, const QString& text, const QStringList& captions) {
  return QString::fromUtf8(
             "«%1»: нет в списке «%2» (%3): выберите из списка или введите номер "
             "от 1 до %4.")
      .arg(text, QString::fromUtf8(row.panelColumn), captions.join(QStringLiteral(", ")))
      .arg(captions.size());
}

FieldInput ReadListEntry(const PropertyRow& row, const QString& text, const QStringList& captions) {
  const QString typed = text.trimmed();
  for (qsizetype i = 0; i < captions.size(); ++i)
    if (captions[i].compare(typed, Qt::CaseInsensitive) == 0) return {double(i), {}};
  // Counted from 1, as the lists and the view's labels count.
  if (const std::optional<int32_t> place = TryStrToInt(typed.toStdString()))
    if (*place >= 1 && *place <= captions.size()) return {double(*place - 1), {}};
  return {0, ListProblem(row, text, captions)};
}

FieldInput ReadFlag(const QString& text) {
  const QString typed = text.trimmed();
  for (const char* yes : {"да", "1", "+"})
    if (typed.compare(QString::fromUtf8(yes), Qt::CaseInsensitive) == 0) return {1, {}};
  for (const char* no : {"нет", "0", "-"})
    if (typed.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0) return {0, {}};
  return {0, QString::fromUtf8("«%1»: введите «да» или «нет».").arg(text)};
}

FieldInput ReadWhole(const PropertyRow& row, const QString& text) {
  const std::optional<int32_t> value = TryStrToInt(text.trimmed().toStdString());
  if (!value)
    return {0, QString::fromUtf8("«%1» — не целое число: введите целое число без дробной части.")
                   .arg(text)};
  if (*value < row.minimum)
    return {0,
            QString::fromUtf8("«%1» меньше %2: введите число от %2.").arg(text).arg(row.minimum)};
  return {double(*value), {}};
}

// A bar moves in whole positions between its ends: a value between positions
// or beyond an end is no value the bar can take.
FieldInput ReadBar(const PropertyRow& row, const QString& text) {
  const std::optional<double> typed = ReadDecimal(text.toStdString());
  const QString range =
      QString::fromUtf8("введите число от %1 до %2 с шагом %3.")
          .arg(SingleText(float(row.minimum) / row.scale),
               SingleText(float(row.maximum) / row.scale), SingleText(1.0f / row.scale));
  if (!typed) return {0, QString::fromUtf8("«%1» — не число: ").arg(text) + range};
  const double position = *typed * double(row.scale);
  const double whole = std::round(position);
  // Typed decimals are not exact in binary: 0.29 x 100 is 28.999999999999996.
  constexpr double kSlack = 1e-6;
  if (!(whole >= row.minimum && whole <= row.maximum) || std::abs(position - whole) > kSlack)
    return {0, QString::fromUtf8("«%1» вне шкалы: ").arg(text) + range};
  return {double(float(whole) / row.scale), {}};
}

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
    if (row.namesObject) return row.panelColumn;
  return "";
}

namespace {
// A row shows in the panel once it says how to read its field.
bool Shown(const PropertyRow& row) {
  return row.panelColumn != nullptr && (row.read != nullptr || row.value == FieldValue::Name);
}
}  // namespace

std::vector<const PropertyRow*> PanelColumnsOf(ObjectKind kind) {
  std::vector<const PropertyRow*> columns;
  for (const PropertyRow& row : PropertiesOf(kind))
    if (row.namesObject && Shown(row)) columns.push_back(&row);
  for (const PropertyRow& row : PropertiesOf(kind))
    if (!row.namesObject && Shown(row)) columns.push_back(&row);
  for (const PropertyRow& row : ShownOnlyOf(kind)) columns.push_back(&row);
  return columns;
}

QString FieldText(const PropertyRow& row, const void* record, const GeneratorLists& lists) {
  switch (row.value) {
    case FieldValue::Name:
      return SpriteImageText(static_cast<const TXObject*>(record)->FileName);
    case FieldValue::Flag:
      return QString::fromUtf8(row.read(record) != 0 ? "да" : "нет");
    case FieldValue::ListEntry: {
      const QStringList& captions = lists.*row.list;
      const int32_t entry = int32_t(row.read(record));
      return entry >= 0 && entry < captions.size() ? captions[entry] : UnknownListValueText(entry);
    }
    case FieldValue::Whole:
      return IntText(int64_t(row.read(record)));
    case FieldValue::Bar:
      return SingleText(float(row.read(record)));
    case FieldValue::Size:
      return GunSizeText(record);
  }
  return {};
}

double FieldKey(const PropertyRow& row, const void* record) {
  return row.read != nullptr ? row.read(record) : 0;
}

FieldInput ReadFieldText(const PropertyRow& row, const QString& text, const GeneratorLists& lists) {
  switch (row.value) {
    case FieldValue::Flag:
      return ReadFlag(text);
    case FieldValue::ListEntry:
      return ReadListEntry(row, text, lists.*row.list);
    case FieldValue::Whole:
      return ReadWhole(row, text);
    case FieldValue::Bar:
      return ReadBar(row, text);
    case FieldValue::Name:
    case FieldValue::Size:
      break;
  }
  return {0, QString::fromUtf8("это поле здесь не меняется.")};
}
