/*
 * Draws part of a level into a PNG and turns each outcome into an exit code. The argument words
 * become a RenderArgs, the mapped file is scanned once for its farthest object when no end is
 * given, and the checked range becomes a picture area. Only then are the OpenGL context, renderer
 * and level set up and the map read, this time keeping just the rows in range. The level's rows
 * and catalogue must be in place before that read, because records are filtered and matched as
 * they arrive. Finished rows pass straight through PngStream to the output file.
 */
#include "render_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level_picture.h"
#include "mapfile/file_io.h"
#include "mapfile/mapped_file.h"
#include "platform/program_dir.h"
#include "png_stream.h"
#include "render/offscreen_gl.h"
#include "render/renderer.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitDamaged = 1;
constexpr int kExitFailed = 2;

constexpr int kDefaultPxPerUnit = 256;
constexpr int kLargestPxPerUnit = 4096;
constexpr double kPastFarthest = 1.0;         // world units shown beyond the farthest object
constexpr double kLargestPicture = 1u << 30;  // pixels; well beyond any level at 256

// An unset from means Y 0, an unset to means just past the farthest object, and an empty dataDir
// means the program's own folder.
struct RenderArgs {
  std::string mapPath, outPath;
  std::optional<double> from, to;
  int pxPerUnit = kDefaultPxPerUnit;
  std::string dataDir;
  bool sky = true;
};

int Usage(const std::string& problem) {
  std::cerr << "tarvelon-map render: " << problem << "\n"
            << "usage: tarvelon-map render FILE.map OUT.png [--from Y] [--to Y] "
               "[--px-per-unit N] [--data DIR] [--no-sky]\n";
  return kExitFailed;
}

// strtod stops at the first character it cannot use, so "12x" leaves end on the x and is refused.
// Empty text needs its own test, since there end already points at the terminator. "nan" and
// "1e999", which overflows to infinity, fail isfinite.
std::optional<double> ParseFinite(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Empty on success, else what is wrong with the arguments.
std::string ParseArgs(int argc, char** argv, RenderArgs& args) {
  std::vector<std::string> files;
  for (int i = 0; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--no-sky") {
      args.sky = false;
      continue;
    }
    if (word.rfind("--", 0) != 0) {
      files.push_back(word);
      continue;
    }
    if (i + 1 >= argc) return word + " needs a value";
    // The value is taken whatever it looks like, so "--from -2" reads as -2.
    const std::string value = argv[++i];
    if (word == "--from" || word == "--to") {
      const auto y = ParseFinite(value);
      if (!y) return word + " takes a number, not \"" + value + "\"";
      (word == "--from" ? args.from : args.to) = y;
    } else if (word == "--px-per-unit") {
      const auto n = ParseFinite(value);
      // Whole values pass in any spelling, such as "2.56e2" for 256. The range is tested on the
      // double because converting one that int cannot hold is undefined.
      if (!n || *n != std::floor(*n) || *n < 1 || *n > kLargestPxPerUnit)
        return "--px-per-unit takes a whole number from 1 to " + std::to_string(kLargestPxPerUnit);
      args.pxPerUnit = static_cast<int>(*n);
    } else if (word == "--data") {
      args.dataDir = value;
    } else {
      return "unknown option " + word;
    }
  }
  if (files.size() != 2) return "expected FILE.map and OUT.png";
  args.mapPath = files[0];
  args.outPath = files[1];
  return {};
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Names are bytes from the map: control bytes are shown as \xNN.
std::string Printable(const std::string& name) {
  std::string out;
  for (const char c : name) {
    // Where char is signed, a byte such as 0xE9 is negative and would count as a control byte
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Room for the backslash, the x, two digits and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// How a map report ends the command: -1 to go on, else the exit code.
int StopFor(const MapReport& report, int& code) {
  if (report.ok()) return -1;
  std::cerr << report.InEnglish() << "\n";
  if (report.status != MapStatus::Damaged) return kExitFailed;
  // Damage does not stop the command: the records before it are still drawn, and this code is
  // returned at the end.
  code = kExitDamaged;
  return -1;
}

}  // namespace

int RunRenderCommand(int argc, char** argv) {
  RenderArgs args;
  if (const std::string problem = ParseArgs(argc, argv, args); !problem.empty())
    return Usage(problem);

  std::string dataDir = args.dataDir.empty() ? ComputeProgramDir() : args.dataDir;
  if (!IsFolder(dataDir)) {
    std::cerr << "tarvelon-map render: no data folder " << dataDir << "\n";
    return kExitFailed;
  }
  // back() needs a non-empty string, which holds here because stat fails on an empty path.
  if (dataDir.back() != '/') dataDir += '/';

  MappedFile bytes;
  if (const int error = bytes.Open(args.mapPath)) {
    std::cerr << "tarvelon-map render: cannot read " << args.mapPath << ": " << SystemReason(error)
              << "\n";
    return kExitFailed;
  }
  int code = kExitOk;
  const double from = args.from.value_or(0.0);
  double to = 0;
  if (args.to) {
    to = *args.to;
  } else {
    std::optional<float> farthest;
    // The damage, if any, is reported once, by the read below.
    const MapReport report = FarthestObjectY(bytes.span(), args.mapPath, farthest);
    // A damaged map still has a farthest object among its readable records, so only other failures
    // end here.
    if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
      std::cerr << report.InEnglish() << "\n";
      return kExitFailed;
    }
    // With the farthest object at Y 41.5 the picture ends at 42.5; with no finite Y at all it ends
    // at 1.
    to = farthest.value_or(0.0f) + kPastFarthest;
  }
  // Equal ends are refused too, as is a --from beyond the computed end.
  if (!(to > from))
    return Usage("the range from Y " + std::to_string(from) + " to Y " + std::to_string(to) +
                 " is empty");
  const PictureArea area = PictureAreaOf(from, to, args.pxPerUnit);
  // The product is formed in double, since 65536 × 65536 is already 2^32 and would overflow a
  // 32-bit int.
  if (area.height <= 0 || static_cast<double>(area.width) * area.height > kLargestPicture)
    return Usage("the picture would be too large; choose a shorter range or fewer pixels per unit");

  std::string error;
  // Declared before the renderer and the level, so it is destroyed after them.
  const std::unique_ptr<OffscreenGl> gl = OffscreenGl::Create(error);
  if (!gl) {
    std::cerr << "tarvelon-map render: no OpenGL context: " << error << "\n";
    return kExitFailed;
  }
  Renderer renderer;
  PictureLevel level;
  if (!PrepareDrawing(dataDir, renderer, level)) {
    std::cerr << "tarvelon-map render: the image library did not start\n";
    return kExitFailed;
  }
  // A fresh PictureLevel has lastRow -1, so without this call the read would keep no object.
  SetPictureRows(level, from, to);
  if (const int stop = StopFor(ReadPictureLevel(bytes.span(), args.mapPath, level), code);
      stop >= 0)
    return stop;

  for (const std::string& name : level.missingNames)
    std::cerr << "missing image: " << Printable(name) << "\n";

  const MapReport written = WriteFileAtomicallyWith(args.outPath, [&](int fd) {
    // The sink can only return a bool to PngStream; the reason for a failed write is kept here for
    // the callback's result.
    int writeError = 0;
    PngStream png(area.width, area.height, [&](const uint8_t* data, size_t size) {
      writeError = WriteAll(fd, {data, size});
      return writeError == 0;
    });
    const PictureOptions options{.sky = args.sky};
    const bool drawn = RenderLevelPicture(
        *gl, renderer, level, area, options, [&](const uint8_t* rgb) { return png.AddRow(rgb); },
        error);
    // Finish also fails when rows are missing, so 0 is returned only for a complete picture.
    if (drawn && png.Finish()) return 0;
    // A failed write also makes AddRow return false and ends the drawing, so its own error code
    // goes first and EIO is left for the other failures.
    if (writeError != 0) return writeError;
    std::cerr << "tarvelon-map render: " << error << "\n";
    return EIO;
  });
  if (!written.ok()) {
    std::cerr << written.message << "\n";
    return kExitFailed;
  }
  return code;
}
