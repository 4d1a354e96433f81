// The map tool's words for what the map reader and writer report.
#pragma once

#include <string>

#include "mapfile/map_file.h"

// The report's message for stderr; path is the file it concerns.
inline std::string ToolMessage(const MapReport& report, const std::string& /*path*/) {
  return report.message;
}
