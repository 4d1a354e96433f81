// Runs the real tarvelon-map executable with a command line and keeps what it
// wrote on its two outputs.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

struct ToolRun {
  int exitCode;
  std::string out, err;
};

// arguments go to the shell as they are; the outputs land in the folder.
inline ToolRun RunTool(const TempFolder& folder, const std::string& arguments) {
  const std::string out = folder / "stdout.txt", err = folder / "stderr.txt";
  const std::string command =
      std::string(TARVELON_MAP_TOOL) + " " + arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  const auto text = [](const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(out), text(err)};
}
