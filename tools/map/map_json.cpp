#include "map_json.h"

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace {

constexpr uint32_t kQuietNanBits = 0x7FC00000;
constexpr uint32_t kNegativeQuietNanBits = 0xFFC00000;
constexpr double kSingleOverflow = 0x1p128;  // magnitudes from here on round to infinity
constexpr const char* kBytesKey = "bytes";

std::string Where(const char* section, size_t index) {
  return std::string(section) + "[" + std::to_string(index) + "]";
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw MapJsonError(where + ": " + what);
}

const MapJson& Field(const MapJson& record, const char* name, const std::string& where) {
  const auto found = record.find(name);
  if (found == record.end()) Fail(where, std::string("field \"") + name + "\" is missing");
  return *found;
}

float FloatField(const MapJson& record, const char* name, const std::string& where) {
  return FloatFromJson(Field(record, name, where), where + "." + name);
}

int32_t IntField(const MapJson& record, const char* name, const std::string& where) {
  const MapJson& value = Field(record, name, where);
  const std::string at = where + "." + name;
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) {
      Fail(at, "outside the 32-bit integer range");
    }
    return static_cast<int32_t>(value.get<uint64_t>());
  }
  if (!value.is_number_integer()) Fail(at, "expected an integer");
  const int64_t v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    Fail(at, "outside the 32-bit integer range");
  }
  return static_cast<int32_t>(v);
}

bool BoolField(const MapJson& record, const char* name, const std::string& where) {
  const MapJson& value = Field(record, name, where);
  if (!value.is_boolean()) Fail(where + "." + name, "expected true or false");
  return value.get<bool>();
}

// A misspelt field would otherwise be dropped silently.
void RejectUnknownFields(const MapJson& object, std::initializer_list<const char*> known,
                         const std::string& where) {
  if (!object.is_object()) Fail(where, "expected an object");
  for (const auto& item : object.items()) {
    bool found = false;
    for (const char* name : known) found = found || item.key() == name;
    if (!found) Fail(where, "unknown field \"" + item.key() + "\"");
  }
}

const MapJson& Section(const MapJson& json, const char* name) {
  const MapJson& section = Field(json, name, "level");
  if (!section.is_array()) Fail(name, "expected an array");
  return section;
}

MapJson SpriteToJson(const TXObject& s) {
  return MapJson{{"X", FloatToJson(s.X)},
                 {"Y", FloatToJson(s.Y)},
                 {"Z", FloatToJson(s.Z)},
                 {"TargetX", FloatToJson(s.TargetX)},
                 {"TargetY", FloatToJson(s.TargetY)},
                 {"TargetZ", FloatToJson(s.TargetZ)},
                 {"Speed", FloatToJson(s.Speed)},
                 {"Angle", FloatToJson(s.Angle)},
                 {"Spin", FloatToJson(s.Spin)},
                 {"Aspect", FloatToJson(s.Aspect)},
                 {"Width", FloatToJson(s.Width)},
                 {"Height", FloatToJson(s.Height)},
                 {"Row", s.Row},
                 {"Slot", s.Slot},
                 {"FileName", FileNameToJson(s.FileName)}};
}

MapJson GeneratorToJson(const TGenerator& g) {
  return MapJson{{"X", FloatToJson(g.X)},
                 {"Y", FloatToJson(g.Y)},
                 {"Z", FloatToJson(g.Z)},
                 {"RandomX", g.RandomX},
                 {"Kind", g.Kind},
                 {"Variant", g.Variant},
                 {"Frequency", g.Frequency},
                 {"Quantity", g.Quantity},
                 {"Row", g.Row},
                 {"Slot", g.Slot}};
}

MapJson GunToJson(const TGun& g) {
  return MapJson{{"X", FloatToJson(g.X)},
                 {"Y", FloatToJson(g.Y)},
                 {"Z", FloatToJson(g.Z)},
                 {"Version", g.Version},
                 {"Width", FloatToJson(g.Width)},
                 {"Height", FloatToJson(g.Height)},
                 {"Row", g.Row},
                 {"Slot", g.Slot}};
}

TXObject SpriteFromJson(const MapJson& r, const std::string& where) {
  RejectUnknownFields(r,
                      {"X", "Y", "Z", "TargetX", "TargetY", "TargetZ", "Speed", "Angle", "Spin",
                       "Aspect", "Width", "Height", "Row", "Slot", "FileName"},
                      where);
  TXObject s;
  s.X = FloatField(r, "X", where);
  s.Y = FloatField(r, "Y", where);
  s.Z = FloatField(r, "Z", where);
  s.TargetX = FloatField(r, "TargetX", where);
  s.TargetY = FloatField(r, "TargetY", where);
  s.TargetZ = FloatField(r, "TargetZ", where);
  s.Speed = FloatField(r, "Speed", where);
  s.Angle = FloatField(r, "Angle", where);
  s.Spin = FloatField(r, "Spin", where);
  s.Aspect = FloatField(r, "Aspect", where);
  s.Width = FloatField(r, "Width", where);
  s.Height = FloatField(r, "Height", where);
  s.Row = IntField(r, "Row", where);
  s.Slot = IntField(r, "Slot", where);
  s.FileName = FileNameFromJson(Field(r, "FileName", where), where + ".FileName");
  return s;
}

TGenerator GeneratorFromJson(const MapJson& r, const std::string& where) {
  RejectUnknownFields(
      r, {"X", "Y", "Z", "RandomX", "Kind", "Variant", "Frequency", "Quantity", "Row", "Slot"},
      where);
  TGenerator g;
  g.X = FloatField(r, "X", where);
  g.Y = FloatField(r, "Y", where);
  g.Z = FloatField(r, "Z", where);
  g.RandomX = BoolField(r, "RandomX", where);
  g.Kind = IntField(r, "Kind", where);
  g.Variant = IntField(r, "Variant", where);
  g.Frequency = IntField(r, "Frequency", where);
  g.Quantity = IntField(r, "Quantity", where);
  g.Row = IntField(r, "Row", where);
  g.Slot = IntField(r, "Slot", where);
  return g;
}

TGun GunFromJson(const MapJson& r, const std::string& where) {
  RejectUnknownFields(r, {"X", "Y", "Z", "Version", "Width", "Height", "Row", "Slot"}, where);
  TGun g;
  g.X = FloatField(r, "X", where);
  g.Y = FloatField(r, "Y", where);
  g.Z = FloatField(r, "Z", where);
  g.Version = IntField(r, "Version", where);
  g.Width = FloatField(r, "Width", where);
  g.Height = FloatField(r, "Height", where);
  g.Row = IntField(r, "Row", where);
  g.Slot = IntField(r, "Slot", where);
  return g;
}

}  // namespace

MapJson FloatToJson(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  if (std::isnan(value)) {
    if (bits == kQuietNanBits) return "nan";
    if (bits == kNegativeQuietNanBits) return "-nan";
    char text[24];
    std::snprintf(text, sizeof text, "nan(0x%08" PRIX32 ")", bits);
    return text;
  }
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The shortest text for the single, carried as the double it reads as; the
  // JSON writer prints that double's shortest text, which is the same digits.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  const double shortest = std::strtod(text, nullptr);
  if (static_cast<float>(shortest) == value) return shortest;
  return static_cast<double>(value);  // exact, should decimal rounding ever differ
}

float FloatFromJson(const MapJson& value, const std::string& where) {
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::fabs(d) >= kSingleOverflow) Fail(where, "outside the single range");
    return static_cast<float>(d);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    if (text == "nan") return std::bit_cast<float>(kQuietNanBits);
    if (text == "-nan") return std::bit_cast<float>(kNegativeQuietNanBits);
    uint32_t bits = 0;
    const std::string prefix = "nan(0x";
    if (text.size() == prefix.size() + 9 && text.compare(0, prefix.size(), prefix) == 0 &&
        text.back() == ')') {
      const char* first = text.data() + prefix.size();
      const auto [ptr, ec] = std::from_chars(first, first + 8, bits, 16);
      const float nan = std::bit_cast<float>(bits);
      if (ec == std::errc() && ptr == first + 8 && std::isnan(nan)) return nan;
    }
  }
  Fail(where, "expected a number or \"nan\", \"-nan\", \"nan(0x...)\", \"inf\", \"-inf\"");
}

bool IsValidUtf8(const std::string& bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  while (i < n) {
    const uint8_t lead = at(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    if (i + length > n) return false;
    if (at(i + 1) < low || at(i + 1) > high) return false;
    for (size_t k = 2; k < length; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

MapJson FileNameToJson(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  // One code point per byte; the ASCII-only writer escapes each as \u00XX.
  std::string latin1;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      latin1 += c;
    } else {
      latin1 += static_cast<char>(0xC0 | (b >> 6));
      latin1 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return MapJson{{kBytesKey, latin1}};
}

std::string FileNameFromJson(const MapJson& value, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object()) Fail(where, "expected a string or {\"bytes\": \"...\"}");
  RejectUnknownFields(value, {kBytesKey}, where);
  const MapJson& chars = Field(value, kBytesKey, where);
  if (!chars.is_string()) Fail(where + "." + kBytesKey, "expected a string");
  // The JSON reader gives UTF-8; each character must be U+0000..U+00FF.
  const std::string& utf8 = chars.get_ref<const std::string&>();
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      bytes += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      bytes += static_cast<char>(((b & 0x03) << 6) | (static_cast<uint8_t>(utf8[++i]) & 0x3F));
    } else {
      Fail(where + "." + kBytesKey, "characters must be \\u0000..\\u00FF, one per byte");
    }
  }
  return bytes;
}

MapJson MapToJson(const MapContents& contents) {
  MapJson sprites = MapJson::array();
  for (const TXObject& s : contents.sprites) sprites.push_back(SpriteToJson(s));
  MapJson generators = MapJson::array();
  for (const TGenerator& g : contents.generators) generators.push_back(GeneratorToJson(g));
  MapJson guns = MapJson::array();
  for (const TGun& g : contents.guns) guns.push_back(GunToJson(g));
  return MapJson{{"sprites", std::move(sprites)},
                 {"generators", std::move(generators)},
                 {"guns", std::move(guns)}};
}

MapContents MapFromJson(const MapJson& json) {
  RejectUnknownFields(json, {"sprites", "generators", "guns"}, "level");
  MapContents contents;
  const MapJson& sprites = Section(json, "sprites");
  for (size_t i = 0; i < sprites.size(); ++i) {
    contents.sprites.push_back(SpriteFromJson(sprites[i], Where("sprites", i)));
  }
  const MapJson& generators = Section(json, "generators");
  for (size_t i = 0; i < generators.size(); ++i) {
    contents.generators.push_back(GeneratorFromJson(generators[i], Where("generators", i)));
  }
  const MapJson& guns = Section(json, "guns");
  for (size_t i = 0; i < guns.size(); ++i) {
    contents.guns.push_back(GunFromJson(guns[i], Where("guns", i)));
  }
  return contents;
}

std::string DumpMapJson(const MapContents& contents) {
  constexpr int kIndent = 1;
  return MapToJson(contents).dump(kIndent, ' ', /*ensure_ascii=*/true) + "\n";
}

MapContents ParseMapJson(const std::string& text) {
  MapJson json;
  try {
    json = MapJson::parse(text);
  } catch (const MapJson::parse_error& e) {
    throw MapJsonError(std::string("not valid JSON: ") + e.what());
  }
  return MapFromJson(json);
}
