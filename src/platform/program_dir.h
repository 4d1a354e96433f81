// Where the editor finds its data: the folder above the one that holds the
// executable (build/bin/tarvelon-editor reads build/Engine/config.ini ...).
#pragma once

#include <string>

// Parent of the executable's folder, '/'-separated, ending in exactly one '/'.
// The root stays the root ("/editor" and "/bin/editor" both give "/"); a bare
// file name with no folder gives "./".
std::string ProgramDirOf(const std::string& executablePath);

// The running executable's path from /proc/self/exe ("" when it cannot be read).
std::string ExecutablePath();

// ProgramDirOf(ExecutablePath()).
std::string ComputeProgramDir();
