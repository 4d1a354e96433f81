// JSON form of a map file's records, for version control and build pipelines.
//
// Each record is an object with the field names of the file's record tables,
// values as stored (Row and Slot included). Rules that keep dump -> pack byte exact:
// - Floats are written in the shortest decimal form that reads back to the same
//   single. Non-finite values are strings: "inf", "-inf", "nan" (bits 7FC00000),
//   "-nan" (FFC00000), and any other NaN as "nan(0xXXXXXXXX)" with its exact bits.
// - FileName is a JSON string when its bytes are valid UTF-8. Otherwise it is an
//   object {"bytes": "..."} whose string holds one character U+0000..U+00FF per
//   byte, written with \u00XX escapes. The two forms cannot be confused.
// The output is plain ASCII: other non-ASCII characters are \uXXXX escapes.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "mapfile/map_file.h"

using MapJson = nlohmann::ordered_json;

// A JSON text that is not a level; the message names the record and field.
struct MapJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

MapJson MapToJson(const MapContents& contents);
// Throws MapJsonError.
MapContents MapFromJson(const MapJson& json);

// The JSON text dump prints (ASCII only, ends with a newline).
std::string DumpMapJson(const MapContents& contents);
// Parses text as pack reads it; throws MapJsonError for bad JSON or records.
MapContents ParseMapJson(const std::string& text);

// The float and name rules above, exposed for tests.
MapJson FloatToJson(float value);
float FloatFromJson(const MapJson& value, const std::string& where);
bool IsValidUtf8(const std::string& bytes);
MapJson FileNameToJson(const std::string& bytes);
std::string FileNameFromJson(const MapJson& value, const std::string& where);
