// The soak run's command-line words (tests/soak); every other argument is left
// to the window toolkit. The editor's own options are app/editor_options.
#pragma once

#include <cstring>

// The argument after `name`, or nullptr when `name` is absent or comes last.
inline const char* OptionValue(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return nullptr;
}

// Whether the option `name` (one without a value) is given.
inline bool HasFlag(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}
