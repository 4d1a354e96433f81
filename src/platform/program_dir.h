// Where the editor finds its data: the folder above the one that holds the
// executable (build/bin/tarvelon-editor reads build/Engine/config.ini ...), or,
// once installed, share/tarvelon-editor/ in that folder
// (/usr/local/bin/tarvelon-editor reads /usr/local/share/tarvelon-editor/...).
#pragma once

#include <functional>
#include <string>

// The installed data folder, relative to the folder above the executable's.
inline constexpr const char* kInstalledDataDir = "share/tarvelon-editor/";

// Parent of the executable's folder, '/'-separated, ending in exactly one '/'.
// The root stays the root ("/editor" and "/bin/editor" both give "/"); a bare
// file name with no folder gives "./".
std::string ProgramDirOf(const std::string& executablePath);

// The running executable's path from /proc/self/exe ("" when it cannot be read).
std::string ExecutablePath();

// ProgramDirOf(executablePath) when it holds the data (its qirel_resurs/ folder:
// a build folder, or a copy laid out like one); else the installed data folder
// below it, when isFolder says that exists; else ProgramDirOf still, so that
// start-up names what is missing there.
std::string ProgramDirFor(const std::string& executablePath,
                          const std::function<bool(const std::string&)>& isFolder);

// ProgramDirFor the running executable, on the real folders.
std::string ComputeProgramDir();
