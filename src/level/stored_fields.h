// The stored fields of a record type, in file order, under the names the JSON
// form uses: each kind's header gives its list as VisitFields(record, visitor).
// The map reader, the writer, the JSON tool and the tests' byte builder all walk
// these lists (mapfile/map_records.h), so a field is added in one place.
//
// A visitor has one member per kind of field, each taking the field's name and
// a reference to it (const when the record is):
//   Float(name, f)  a single, 4 bytes
//   Int(name, i)    a signed 32-bit integer, 4 bytes
//   Flag(name, b)   one byte: 1 for true; any non-zero byte reads as true
//   Name(name, s)   a 32-bit length, then that many bytes
#pragma once

#include <concepts>
#include <type_traits>

// R is Record or const Record: one VisitFields serves reading and writing.
template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;
