// The Windows Cyrillic code page the editor's texts are held in (log lines,
// font atlas codes).
#pragma once

#include <cstdint>
#include <string>

// Unicode code point of a CP1251 byte (undefined code 0x98 maps to U+FFFD).
char32_t Cp1251ToUnicode(uint8_t code);
// UTF-8 text to CP1251 bytes; characters outside the code page become '?'.
std::string Utf8ToCp1251(const std::string& utf8);
// CP1251 bytes to UTF-8.
std::string Cp1251ToUtf8(const std::string& bytes);
