// The Windows Cyrillic code page the editor's texts are held in (log lines,
// font atlas codes, sprite names in map files), and UTF-8 checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Unicode code point of a CP1251 byte (undefined code 0x98 maps to U+FFFD).
char32_t Cp1251ToUnicode(uint8_t code);
// UTF-8 text to CP1251 bytes; characters outside the code page become '?'.
std::string Utf8ToCp1251(const std::string& utf8);
// CP1251 bytes to UTF-8.
std::string Cp1251ToUtf8(const std::string& bytes);

// Conversions that lose nothing, so the way back gives the same bytes:
// nothing when the text is not valid UTF-8 or holds a character the code page
// lacks, or when the bytes hold the undefined code 0x98.
std::optional<std::string> Utf8ToCp1251Exactly(const std::string& utf8);
std::optional<std::string> Cp1251ToUtf8Exactly(const std::string& bytes);
// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(const std::string& bytes);
