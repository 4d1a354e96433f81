// The toolkit's text-to-integer conversion used by the edit boxes: leading
// blanks, an optional sign, decimal digits, or hexadecimal after "$" or "0x".
// Empty text, trailing blanks, other characters and values beyond 32 bits fail.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct EConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::optional<int32_t> TryStrToInt(const std::string& text);
// Throws EConvertError("'<text>' is not a valid integer value").
int32_t StrToInt(const std::string& text);
