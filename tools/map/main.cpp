// tarvelon-map: the level file on the command line (kUsage below; diff and
// merge in team_commands.h, check --rules in rules_command.h, render in
// render_command.h).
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
#include "mapfile/row_slots.h"
#include "mapjson/map_json.h"
#include "mapjson/record_lines.h"
#include "rules_command.h"
#include "team_commands.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitDamaged = 1;
constexpr int kExitFailed = 2;
constexpr size_t kReadBufferBytes = 1 << 20;  // pack reads its JSON in blocks this big
constexpr size_t kMismatchesShown = 20;       // of Row/Slot values pack refuses

constexpr const char* kUsage =
    "usage: tarvelon-map dump [--lines] FILE.map\n"
    "       tarvelon-map check FILE.map\n"
    "       tarvelon-map check --rules FILE.map [--data DIR]\n"
    "       tarvelon-map pack [--keep-rows] FILE.json OUT.map\n"
    "       tarvelon-map diff A.map B.map [--json]\n"
    "       tarvelon-map merge BASE.map OURS.map THEIRS.map -o OUT.map\n"
    "       tarvelon-map render FILE.map OUT.png [options]\n"
    "       tarvelon-map --help | --version\n";

constexpr const char* kHelp =
    "Level files (.map) on the command line, for build pipelines and version control.\n"
    "\n"
    "  dump     the level as JSON on stdout; --lines: one record per line\n"
    "  check    the record counts of each kind; --rules: what the editor enforces\n"
    "  pack     JSON written back as a level file; Row and Slot may be left out\n"
    "  diff     objects added, removed, moved and changed; exit 0 same, 1 differ\n"
    "  merge    three versions merged (a git merge driver); exit 1 on conflicts\n"
    "  render   the level as a PNG picture\n"
    "\n"
    "Exit codes: 0 done; 1 a damaged map, levels that differ, or merge conflicts;\n"
    "2 wrong arguments, or a file that cannot be read or written.\n"
    "See tools/map/README.md for the JSON form and the git settings.\n";

int Usage() {
  std::cerr << kUsage;
  return kExitFailed;
}

// Bytes after a complete map are told, and make the answer "damaged".
int TrailingBytesCode(const MapReport& report) {
  if (report.trailingBytes == 0) return kExitOk;
  std::cerr << report.NoteInEnglish() << "\n";
  return kExitDamaged;
}

// Reads the map into sink; reports damage on stderr. Returns the exit code so
// far, or -1 when there is nothing to go on with.
int ReadForTool(const std::string& path, MapRecordSink& sink) {
  const MapReport report = ReadMapFileInto(path, sink);
  if (report.ok()) return TrailingBytesCode(report);
  std::cerr << report.InEnglish() << "\n";
  return report.status == MapStatus::Damaged ? kExitDamaged : -1;
}

// One record per line, so a line-based diff shows one line per changed object.
int DumpLines(const std::string& path) {
  MapContents contents;
  const MapReport report = ReadMapFile(path, contents);
  if (!report.ok()) std::cerr << report.InEnglish() << "\n";
  if (!report.ok() && report.status != MapStatus::Damaged) return kExitFailed;
  std::cout << DumpMapJsonLines(contents);
  if (!std::cout.flush()) {
    std::cerr << "tarvelon-map dump: cannot write the text: " << std::strerror(errno) << "\n";
    return kExitFailed;
  }
  return report.ok() ? TrailingBytesCode(report) : kExitDamaged;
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
  if (!report.ok()) std::cerr << report.InEnglish() << "\n";
  if (!report.ok() && report.status != MapStatus::Damaged) return kExitFailed;
  for (int section = 0; section < kMapSectionCount; ++section)
    std::cout << kMapSectionNames[section] << " " << counts.bySection[size_t(section)] << "\n";
  // A full disk shows only when the stream is flushed.
  if (!std::cout.flush()) {
    std::cerr << "tarvelon-map check: cannot write the counts: " << std::strerror(errno) << "\n";
    return kExitFailed;
  }
  return report.ok() ? TrailingBytesCode(report) : kExitDamaged;
}

// keepRows: Row and Slot values given are written as they are (an exact copy
// of a level whose stored values a load would file otherwise).
int Pack(const std::string& jsonPath, const std::string& mapPath, bool keepRows) {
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
  // Row and Slot are what a load files, so opening and saving keeps the bytes.
  if (const std::vector<RowSlotMismatch> wrong = FillRowsAndSlots(contents);
      !wrong.empty() && !keepRows) {
    for (size_t i = 0; i < wrong.size() && i < kMismatchesShown; ++i)
      std::cerr << jsonPath << ": " << wrong[i].message << "\n";
    if (wrong.size() > kMismatchesShown)
      std::cerr << jsonPath << ": " << wrong.size() - kMismatchesShown
                << " more Row or Slot values disagree\n";
    std::cerr << jsonPath
              << ": leave Row and Slot out to have them computed, or keep them with --keep-rows\n";
    return kExitFailed;
  }
  // Written as it is encoded: the level is never held twice.
  const MapReport report = SaveMap(mapPath, contents);
  if (!report.ok()) {
    std::cerr << report.InEnglish() << "\n";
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
  const std::vector<std::string> words(argv + 2, argv + argc);
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << "\n" << kHelp;
    return kExitOk;
  }
  if (command == "--version") {
    std::cout << "tarvelon-map " << TARVELON_VERSION << "\n";
    return kExitOk;
  }
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "dump" && argc == 4 && words[0] == "--lines") return DumpLines(argv[3]);
  if (command == "check" && words.size() >= 2 && words[0] == "--rules")
    return CheckRulesCommand(words);
  if (command == "diff") return DiffCommand(words);
  if (command == "merge") return MergeCommand(words);
  if (command == "check" && argc == 3) return Check(argv[2]);
  if (command == "pack" && argc == 4) return Pack(argv[2], argv[3], false);
  if (command == "pack" && argc == 5 && std::string(argv[2]) == "--keep-rows")
    return Pack(argv[3], argv[4], true);
#ifdef TARVELON_MAP_RENDER
  if (command == "render") return StartRenderTool(argv);
#endif
  return Usage();
}
