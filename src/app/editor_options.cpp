/*
 * Turns the command line into an EditorCommandLine: what to do, the options to do it with, or the
 * reason for a refusal. ArgumentList makes text of argv, keeping undecodable bytes as escape
 * codes; Qt's parser splits that into options, and ArgumentBytes turns the level's name back into
 * its bytes. ParseEditorCommandLine converts values through small helpers that return nullopt for
 * bad text, and checks which options go together once the values those checks need are read. It
 * stops at the first refusal, so the user gets one message at a time.
 */
#include "app/editor_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cmath>

#include "render/view_geometry.h"

namespace {

constexpr const char* kProgramName = "tarvelon-editor";
constexpr const char* kDescription =
    "The Tarvelon level editor: opens, edits and saves the levels (.map files) of the\n"
    "Tarvelon space shooter.";

// Read by the toolkit itself (QGuiApplication, QApplication, the X11 platform),
// which gets the whole command line too; here they are only stepped over.
struct ToolkitOption {
  const char* name;
  bool takesValue;
};
// A takesValue of true makes the parser consume the next word as well. Without it, the offscreen
// of -platform offscreen would be left over as a positional argument and be taken for the level to
// open.
constexpr ToolkitOption kToolkitOptions[] = {{"platform", true},
                                             {"platformpluginpath", true},
                                             {"platformtheme", true},
                                             {"plugin", true},
                                             {"qwindowgeometry", true},
                                             {"geometry", true},
                                             {"qwindowicon", true},
                                             {"icon", true},
                                             {"qwindowtitle", true},
                                             {"title", true},
                                             {"session", true},
                                             {"display", true},
                                             {"name", true},
                                             {"visual", true},
                                             {"style", true},
                                             {"stylesheet", true},
                                             {"qmljsdebugger", true},
                                             {"reverse", false},
                                             {"widgetcount", false},
                                             {"nograb", false},
                                             {"dograb", false},
                                             {"sync", false}};

struct BenchModeName {
  const char* name;
  BenchMode mode;
};
constexpr BenchModeName kBenchModes[] = {{"sprite-place", BenchMode::SpritePlace},
                                         {"sprite-select", BenchMode::SpriteSelect}};

// The options are kept as objects because ParseEditorCommandLine asks the parser about them by
// these same objects, not by repeated name strings. One with a value name (N, SECONDS, FILE) takes
// a value; one without is a plain switch. A new member also has to go into the list in Declare, or
// the parser refuses it as unknown.
struct Declared {
  QCommandLineOption help{{"h", "help"}, "Shows this help and exits."};
  QCommandLineOption version{{"v", "version"}, "Shows the editor's version and exits."};
  QCommandLineOption map{"map", "The level to open, as FILE.map does (the benchmarks' way).",
                         "FILE"};
  QCommandLineOption unpaced{"unpaced",
                             "Draws frames back to back instead of at the display's refresh rate."};
  QCommandLineOption benchFrames{
      "bench-frames",
      "Benchmark: starts, draws N frames as fast as it can, prints their timings and exits.", "N"};
  QCommandLineOption benchMode{
      "bench-mode",
      "With --bench-frames: the editing mode measured, sprite-place or sprite-select.", "MODE"};
  QCommandLineOption benchAutosave{"bench-autosave",
                                   "With --bench-frames: then SECONDS of scripted edits with "
                                   "the autosave at its own pace.",
                                   "SECONDS"};
  QCommandLineOption benchIdle{"bench-idle",
                               "Benchmark: starts, leaves the editor alone for SECONDS, prints "
                               "its frame rate and CPU share and exits.",
                               "SECONDS"};
  QCommandLineOption benchInactive{
      "bench-inactive", "With --bench-idle: the window left in the background, not focused."};
  QCommandLineOption benchPointer{
      "bench-pointer",
      "With --bench-idle: the pointer moved over the view 4 times a second, "
      "each time until the next frame timed."};
  QCommandLineOption benchStill{"bench-still", "With --bench-idle: View > Animate off."};
  QCommandLineOption benchView{
      "bench-view", "With a benchmark: the window grown until the view is W x H pixels.", "WxH"};
  QCommandLineOption maximized{"maximized",
                               "With a benchmark: the window maximised (where no window manager "
                               "does it, it takes the screen's available area itself)."};
  QCommandLineOption benchZoom{
      "bench-zoom", "With a benchmark: the camera F times as high as at actual size.", "F"};
  QCommandLineOption benchCameraY{"bench-camera-y", "With a benchmark: the camera's Y.", "Y"};
  QCommandLineOption benchFitLevel{
      "bench-fit-level", "With --bench-frames: the whole level in view (View > Fit Level)."};
  QCommandLineOption benchScroll{
      "bench-scroll",
      "With --bench-frames: the frames scroll from the level's start to its end, a quarter of "
      "the view each; resident memory before and after."};
};

void Declare(QCommandLineParser& parser, Declared& declared) {
  // Single-dash words are the toolkit's spelling (-platform offscreen).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QString::fromUtf8(kDescription));
  for (QCommandLineOption* option :
       {&declared.help, &declared.version, &declared.map, &declared.unpaced, &declared.benchFrames,
        &declared.benchMode, &declared.benchAutosave, &declared.benchIdle, &declared.benchInactive,
        &declared.benchStill, &declared.benchPointer, &declared.benchView, &declared.maximized,
        &declared.benchZoom, &declared.benchCameraY, &declared.benchFitLevel,
        &declared.benchScroll})
    parser.addOption(*option);
  for (const ToolkitOption& toolkit : kToolkitOptions) {
    QCommandLineOption option(QString::fromLatin1(toolkit.name));
    if (toolkit.takesValue) option.setValueName(QStringLiteral("VALUE"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  parser.addPositionalArgument(QStringLiteral("FILE.map"),
                               QStringLiteral("The level to open once the editor is up."),
                               QStringLiteral("[FILE.map]"));
}

std::string Text(const QString& text) { return text.toUtf8().toStdString(); }

std::string Quoted(const QString& value) { return "'" + Text(value) + "'"; }

EditorCommandLine Refused(const std::string& why) {
  EditorCommandLine refused;
  refused.action = EditorCommandLine::Action::Refuse;
  refused.text = why;
  return refused;
}

// toInt fails on empty text, on trailing letters and on numbers too large for an int, and negative
// ones are refused here. 0 passes, which --bench-frames allows; ViewSizeOf rejects it on its own.
std::optional<int> FrameCount(const QString& text) {
  bool ok = false;
  const int frames = text.toInt(&ok);
  if (!ok || frames < 0) return std::nullopt;
  return frames;
}

// A benchmark runs at most a day; longer would not fit the timers' milliseconds.
constexpr double kLongestBenchSeconds = 86400;
// A side of a benchmark's view, in pixels: as large as a GL surface commonly goes.
constexpr int kLargestViewSide = 16384;

std::optional<double> Seconds(const QString& text) {
  bool ok = false;
  const double seconds = text.toDouble(&ok);
  if (!ok || !(seconds > 0 && seconds <= kLongestBenchSeconds)) return std::nullopt;
  return seconds;
}

std::optional<double> FiniteNumber(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// 1600x1000 splits into 1600 and 1000. 1600 alone gives one part and 1x2x3 three, so both are
// refused by the count; 1600x gives an empty second part, which FrameCount refuses.
std::optional<EditorOptions::ViewSize> ViewSizeOf(const QString& text) {
  const QStringList sides = text.split(QLatin1Char('x'));
  if (sides.size() != 2) return std::nullopt;
  const std::optional<int> width = FrameCount(sides[0]), height = FrameCount(sides[1]);
  const auto usable = [](std::optional<int> side) {
    return side && *side > 0 && *side <= kLargestViewSide;
  };
  if (!usable(width) || !usable(height)) return std::nullopt;
  return EditorOptions::ViewSize{*width, *height};
}

std::optional<BenchMode> BenchModeNamed(const QString& text) {
  for (const BenchModeName& mode : kBenchModes)
    if (text == QLatin1String(mode.name)) return mode.mode;
  return std::nullopt;
}

// Base for bytes that are not UTF-8: 0xE9 becomes U+DCE9. Bytes from 0x80 up land in U+DC80 to
// U+DCFF, low surrogates, which valid text contains only as the second half of a pair, so an
// escape standing alone cannot be confused with a character.
constexpr char16_t kEscapedByteBase = 0xDC00;

// Bytes of the well-formed UTF-8 sequence that starts bytes (no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view bytes) {
  // The caller must pass at least one byte, as at(0) is read unchecked. The cast matters where
  // char is signed: 0xC3 would otherwise compare as a negative number.
  const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = at(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    // QString::fromUtf8 would replace encoded surrogates and lose their bytes; refused here, ED A0
    // 80 (U+D800) is escaped byte by byte instead.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 80 to F0 8F would spell codes below U+10000, which fit in three bytes; F4 90 would start
    // at U+110000.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so a sequence cut off by the end of the argument returns 0 before
  // at(1) could read past it.
  if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  return length;
}

}  // namespace

// Copies stretches of valid UTF-8 in one piece and escapes the bytes between them. For 61 E9 62, a
// is valid; E9 announces three bytes but two are left, so a is flushed and U+DCE9 appended; b then
// starts a new run, which the last flush adds.
QString ArgumentText(std::string_view bytes) {
  QString text;
  size_t run = 0;  // start of the valid UTF-8 not yet appended
  const auto flush = [&](size_t end) {
    text += QString::fromUtf8(bytes.data() + run, qsizetype(end - run));
  };
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8SequenceLength(bytes.substr(i));
    if (length > 0) {
      i += length;
      continue;
    }
    flush(i);
    text += QChar(char16_t(kEscapedByteBase + static_cast<uint8_t>(bytes[i])));
    // Moves on by a single byte, whatever length the lead byte announced, so a valid character
    // right after a bad byte is still recognised.
    run = ++i;
  }
  flush(bytes.size());
  return text;
}

// The inverse of ArgumentText: stretches between escapes are encoded as UTF-8 and each escape
// gives back its one byte, U+DCE9 becoming E9.
std::string ArgumentBytes(const QString& text) {
  std::string bytes;
  qsizetype run = 0;
  const auto flush = [&](qsizetype end) {
    bytes += text.mid(run, end - run).toUtf8().toStdString();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // A low surrogate alone (not after a high one) is an escaped byte.
    const bool paired = i > 0 && text[i - 1].isHighSurrogate();
    // The pair test protects real characters: U+1F480 is stored as D83D DC80, and its second half
    // falls in the escape range.
    if (c < kEscapedByteBase + 0x80 || c > kEscapedByteBase + 0xFF || paired) continue;
    flush(i);
    bytes += static_cast<char>(c - kEscapedByteBase);
    run = i + 1;
  }
  flush(text.size());
  return bytes;
}

// argv[0] is kept, since the parser skips the first entry as the program's name.
QStringList ArgumentList(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << ArgumentText(argv[i]);
  return arguments;
}

EditorCommandLine ParseEditorCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  Declared declared;
  Declare(parser, declared);
  // parse reports a failure through its result, where process would print the message and end the
  // program itself. An unknown option or a missing value ends here, even next to --help.
  if (!parser.parse(arguments)) return Refused(Text(parser.errorText()));
  EditorCommandLine line;
  // Help comes before the checks below, so --help works beside a bad value such as --bench-frames
  // x, and it wins over --version.
  if (parser.isSet(declared.help)) {
    line.action = EditorCommandLine::Action::ShowHelp;
    // Qt names the program only once an application exists, and ours is made later.
    line.text = Text(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                               QString::fromLatin1(kProgramName)));
    return line;
  }
  if (parser.isSet(declared.version)) {
    line.action = EditorCommandLine::Action::ShowVersion;
    return line;
  }

  EditorOptions& options = line.options;
  // Values of --map come first whatever their place on the line, so a.map --map b.map is refused
  // naming b.map and then a.map. With more than two levels, the first two are named.
  const QStringList levels = parser.values(declared.map) + parser.positionalArguments();
  if (levels.size() > 1)
    return Refused("one level at a time: " + Quoted(levels[0]) + " and " + Quoted(levels[1]) +
                   " were given");
  if (!levels.isEmpty()) options.levelFile = ArgumentBytes(levels[0]);
  options.unpaced = parser.isSet(declared.unpaced);

  if (parser.isSet(declared.benchFrames)) {
    const QString value = parser.value(declared.benchFrames);
    // 0 gives an optional that holds 0, and the checks below ask whether there is a value, so
    // --bench-frames 0 still counts as a frame benchmark.
    options.benchFrames = FrameCount(value);
    if (!options.benchFrames)
      return Refused("--bench-frames takes a whole number of frames, 0 or more, not " +
                     Quoted(value));
  }
  if (parser.isSet(declared.benchIdle)) {
    const QString value = parser.value(declared.benchIdle);
    options.benchIdleSeconds = Seconds(value);
    if (!options.benchIdleSeconds)
      return Refused("--bench-idle takes a number of seconds above 0, up to a day, not " +
                     Quoted(value));
  }
  options.benchInactive = parser.isSet(declared.benchInactive);
  options.benchStill = parser.isSet(declared.benchStill);
  options.benchPointer = parser.isSet(declared.benchPointer);
  if ((options.benchInactive || options.benchStill || options.benchPointer) &&
      !options.benchIdleSeconds)
    return Refused("--bench-inactive, --bench-still and --bench-pointer go with --bench-idle");
  if (options.benchFrames && options.benchIdleSeconds)
    return Refused("--bench-frames and --bench-idle are two benchmarks: give one of them");
  if (parser.isSet(declared.benchMode)) {
    const QString value = parser.value(declared.benchMode);
    const std::optional<BenchMode> mode = BenchModeNamed(value);
    if (!mode)
      return Refused("--bench-mode takes sprite-place or sprite-select, not " + Quoted(value));
    options.benchMode = *mode;
  }
  if (parser.isSet(declared.benchAutosave)) {
    const QString value = parser.value(declared.benchAutosave);
    options.benchAutosaveSeconds = Seconds(value);
    if (!options.benchAutosaveSeconds)
      return Refused("--bench-autosave takes a number of seconds above 0, up to a day, not " +
                     Quoted(value));
  }
  // benchMode is never empty, AsStarted standing for none given, so the parser is asked whether
  // the option was there; the autosave's optional answers for itself.
  if (!options.benchFrames && (parser.isSet(declared.benchMode) || options.benchAutosaveSeconds))
    return Refused("--bench-mode and --bench-autosave go with --bench-frames only");
  if (parser.isSet(declared.benchView)) {
    const QString value = parser.value(declared.benchView);
    options.benchView = ViewSizeOf(value);
    if (!options.benchView)
      return Refused("--bench-view takes a size in pixels like 1600x1000, each side up to " +
                     std::to_string(kLargestViewSide) + ", not " + Quoted(value));
  }
  options.maximized = parser.isSet(declared.maximized);
  if (parser.isSet(declared.benchZoom)) {
    const QString value = parser.value(declared.benchZoom);
    options.benchZoom = FiniteNumber(value);
    // The editor's own zoom range: beyond it the level leaves the depth range.
    const double nearest = kLowestCameraHeight / kCameraHeight;
    // Heights are turned into factors of kCameraHeight, the unit the option is given in: 1 is
    // actual size. The message writes the lower end out as 0.25, so it has to follow a change of
    // these constants.
    const double farthest = kHighestCameraHeight / kCameraHeight;
    if (!options.benchZoom || *options.benchZoom < nearest || *options.benchZoom > farthest)
      return Refused("--bench-zoom takes a number from 0.25 to " + std::to_string(int(farthest)) +
                     ", not " + Quoted(value));
  }
  if (parser.isSet(declared.benchCameraY)) {
    const QString value = parser.value(declared.benchCameraY);
    options.benchCameraY = FiniteNumber(value);
    if (!options.benchCameraY)
      return Refused("--bench-camera-y takes a number, not " + Quoted(value));
  }
  options.benchFitLevel = parser.isSet(declared.benchFitLevel);
  options.benchScroll = parser.isSet(declared.benchScroll);
  if ((options.benchFitLevel || options.benchScroll) && !options.benchFrames)
    return Refused("--bench-fit-level and --bench-scroll go with --bench-frames only");
  // The optionals are tested for presence, not value, so --bench-camera-y 0 counts as given.
  const bool benchView =
      options.benchView || options.maximized || options.benchZoom || options.benchCameraY;
  if (benchView && !options.benchFrames && !options.benchIdleSeconds)
    return Refused(
        "--bench-view, --maximized, --bench-zoom and --bench-camera-y go with a benchmark only");
  return line;
}
