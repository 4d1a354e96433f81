// The levels opened or saved last, newest first, kept in the user's settings
// between runs.
#pragma once

#include <string>
#include <vector>

constexpr int kRecentLevelsKept = 8;

// The remembered levels whose files still exist; the others are forgotten.
std::vector<std::string> RecentLevels();
// Puts path first (once), keeping at most kRecentLevelsKept.
void RememberRecentLevel(const std::string& path);
