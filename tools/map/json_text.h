// The pieces of JSON text dump writes, formatted exactly as the level's JSON
// form has always been written (ASCII only, so every reader takes it):
// - a single in the shortest form that reads back to it, as a double would be
//   printed ("1.0", "0.1", "1e-45", "3.4028235e+38"); non-finite ones as
//   strings "inf", "-inf", "nan" (7FC00000), "-nan" (FFC00000), else
//   "nan(0xXXXXXXXX)" with the exact bits;
// - strings with \b \t \n \f \r \" \\ escapes, other control characters and
//   everything from U+007F on as \uxxxx (lowercase hex, surrogate pairs).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void AppendJsonFloat(std::string& out, float value);
void AppendJsonInt(std::string& out, int32_t value);
// utf8 must be valid UTF-8.
void AppendJsonString(std::string& out, std::string_view utf8);
// One character U+0000..U+00FF per byte.
void AppendJsonByteString(std::string& out, std::string_view bytes);

// The float text alone, for tests and messages.
std::string FloatJsonText(float value);
