// Whole files as bytes, for tests that write a fixture or read back a result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replaces the file's content with `bytes`.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The file's content; empty when it cannot be read.
std::vector<uint8_t> ReadFile(const std::string& path);
