// tarvelon-map: the level file on the command line.
//   dump FILE.map          the level as JSON on stdout
//   check FILE.map         the three record counts
//   pack FILE.json OUT.map the JSON written back as a level file
//   render FILE.map OUT.png the level as a picture (render_command.h)
// Exit codes: 0 done, 1 the map is damaged or followed by bytes that are no
// part of it (its complete records are still used), 2 wrong arguments,
// unreadable input, not a map, or a failed write (also of the output).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "mapfile/map_parse.h"
#include "mapjson/map_json.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitDamaged = 1;
constexpr int kExitFailed = 2;
constexpr size_t kReadBufferBytes = 1 << 20;  // pack reads its JSON in blocks this big

int Usage() {
  std::cerr << "usage: tarvelon-map dump FILE.map\n"
               "       tarvelon-map check FILE.map\n"
               "       tarvelon-map pack FILE.json OUT.map\n"
               "       tarvelon-map render FILE.map OUT.png [options]\n";
  return kExitFailed;
}

// Bytes after a complete map are told, and make the answer "damaged".
int TrailingBytesCode(const MapReport& report) {
  if (report.trailingBytes == 0) return kExitOk;
  std::cerr << report.note << "\n";
  return kExitDamaged;
}

// Reads the map into sink; reports damage on stderr. Returns the exit code so
// far, or -1 when there is nothing to go on with.
int ReadForTool(const std::string& path, MapRecordSink& sink) {
  const MapReport report = ReadMapFileInto(path, sink);
  if (report.ok()) return TrailingBytesCode(report);
  std::cerr << report.message << "\n";
  return report.status == MapStatus::Damaged ? kExitDamaged : -1;
}

int Dump(const std::string& path) {
  MapJsonWriter writer(stdout);
  const int code = ReadForTool(path, writer);
  if (code < 0) return kExitFailed;
  if (!writer.Finish()) {
    std::cerr << "tarvelon-map dump: cannot write the text: " << std::strerror(errno) << "\n";
    return kExitFailed;
  }
  return code;
}

int Check(const std::string& path) {
  MapRecordCounts counts;
  const MapReport report = CountMapFileRecords(path, counts);
  if (!report.ok()) std::cerr << report.message << "\n";
  if (!report.ok() && report.status != MapStatus::Damaged) return kExitFailed;
  std::cout << "sprites " << counts.sprites << "\n"
            << "generators " << counts.generators << "\n"
            << "guns " << counts.guns << "\n";
  // A full disk shows only when the stream is flushed.
  if (!std::cout.flush()) {
    std::cerr << "tarvelon-map check: cannot write the counts: " << std::strerror(errno) << "\n";
    return kExitFailed;
  }
  return report.ok() ? TrailingBytesCode(report) : kExitDamaged;
}

int Pack(const std::string& jsonPath, const std::string& mapPath) {
  std::ifstream in;
  std::vector<char> buffer(kReadBufferBytes);
  in.rdbuf()->pubsetbuf(buffer.data(), std::streamsize(buffer.size()));
  in.open(jsonPath, std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << jsonPath << "\n";
    return kExitFailed;
  }
  MapContents contents;
  try {
    contents = ParseMapJson(in);
  } catch (const MapJsonError& e) {
    std::cerr << jsonPath << ": " << e.what() << "\n";
    return kExitFailed;
  }
  if (in.bad()) {
    std::cerr << "cannot read " << jsonPath << "\n";
    return kExitFailed;
  }
  // Written as it is encoded: the level is never held twice.
  const MapReport report = SaveMap(mapPath, contents);
  if (!report.ok()) {
    std::cerr << report.message << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

// render runs in tarvelon-map-render beside this program, given the same words.
[[maybe_unused]] int StartRenderTool(char** argv) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string tool = (self.parent_path() / "tarvelon-map-render").string();
  std::vector<char*> args{const_cast<char*>(tool.c_str())};
  for (char** word = argv + 2; *word != nullptr; ++word) args.push_back(*word);
  args.push_back(nullptr);
  if (!error) ::execv(tool.c_str(), args.data());
  std::cerr << "tarvelon-map render: cannot start " << tool << ": "
            << std::strerror(error ? error.value() : errno) << "\n";
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "check" && argc == 3) return Check(argv[2]);
  if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
#ifdef TARVELON_MAP_RENDER
  if (command == "render") return StartRenderTool(argv);
#endif
  return Usage();
}
