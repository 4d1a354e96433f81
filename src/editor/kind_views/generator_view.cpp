// What the window knows of enemy generators beyond their description
// (editor/kinds/generator_kind.h): the properties the "Генераторы" tab edits.
#include "editor/kinds/kinds.h"
#include "editor/property_table.h"

namespace {

// Rows are filled by position, so a value left out shifts the meaning of those after it. Each row
// pairs a control with the reader and writer of one TGenerator field; the writers are all plain
// FieldOf ones, with no follow-up change such as WriteGunVersion makes for guns. The ListEntry
// rows also name a GeneratorLists member, where the others pass nullptr.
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

}  // namespace

// The span points at a constexpr table with static storage, so it stays valid for the whole run.
std::span<const PropertyRow> KindOf<TGenerator>::Properties() { return kGeneratorRows; }
std::span<const PropertyRow> KindOf<TGenerator>::ShownProperties() { return {}; }
