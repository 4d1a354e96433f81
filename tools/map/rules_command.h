// check --rules: the level against what the editor enforces (mapfile/level_rules.h).
#pragma once

#include <string>
#include <vector>

// check --rules FILE.map [--data DIR]: the record counts, then one line per
// finding; 0 when no rule fails (warnings alone), 1 when one does or the map is
// damaged, 2 for wrong arguments or a map that cannot be read.
int CheckRulesCommand(const std::vector<std::string>& words);
