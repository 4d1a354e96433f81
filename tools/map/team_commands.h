// The commands for levels under version control: diff and merge (a git merge
// driver). Each takes the words after the command and returns the exit code.
#pragma once

#include <string>
#include <vector>

// diff A.map B.map [--json]: 0 the same, 1 they differ, 2 a map cannot be read.
int DiffCommand(const std::vector<std::string>& words);
// merge BASE OURS THEIRS -o OUT: 0 merged and written, 1 conflicts (listed on
// stderr, OUT not written), 2 a map cannot be read or OUT cannot be written.
int MergeCommand(const std::vector<std::string>& words);
