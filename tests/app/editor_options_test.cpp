/*
 * Checks how the editor's command line becomes an action, its options and a text. Parse passes
 * words through ArgumentText into ParseEditorCommandLine; RunsWith compares the resulting options,
 * Refuses looks for named parts in the message, and separate tests cover help, version and the
 * byte-for-byte trip through ArgumentText and ArgumentBytes. GoogleTest calls PrintTo to show
 * options in a failure and finds it by argument-dependent lookup, so it must stay in the global
 * namespace beside EditorOptions.
 */
#include "app/editor_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

// Readable failures: the options as a line of text.
void PrintTo(const EditorOptions& o, std::ostream* out) {
  *out << "{level '" << o.levelFile << "', unpaced " << o.unpaced << ", frames "
       << (o.benchFrames ? std::to_string(*o.benchFrames) : "-") << ", mode "
       << static_cast<int>(o.benchMode) << ", autosave "
       << (o.benchAutosaveSeconds ? std::to_string(*o.benchAutosaveSeconds) : "-") << ", idle "
       << (o.benchIdleSeconds ? std::to_string(*o.benchIdleSeconds) : "-") << "}";
}

namespace {

using Action = EditorCommandLine::Action;

// The first argument takes the place of the program's name, as in argv, so the words under test
// start at the second. They go in as raw bytes, which lets names that are not UTF-8 be tested too.
EditorCommandLine Parse(const std::vector<const char*>& words) {
  QStringList arguments{QStringLiteral("tarvelon-editor")};
  for (const char* word : words) arguments << ArgumentText(word);
  return ParseEditorCommandLine(arguments);
}

struct RunCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<const char*> words;
  // Fields a row leaves out keep their defaults, and the parser must leave those alone as well.
  EditorOptions expected;
};

class RunsWith : public testing::TestWithParam<RunCase> {};

TEST_P(RunsWith, TheOptionsGiven) {
  const EditorCommandLine line = Parse(GetParam().words);
  ASSERT_EQ(line.action, Action::Run) << line.text;
  EXPECT_EQ(line.options, GetParam().expected);
}

// A value may follow as the next word or after an equals sign, and a bare word is the level file;
// after -- even --odd.map is one. --bench-frames 0 stays distinct from no request because
// benchFrames is optional. In the toolkit row -platform and -style take the next word with them
// and -reverse takes none, so a.map is still found as the level.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RunsWith,
    testing::Values(
        RunCase{"Nothing", {}, {}},
        RunCase{"LevelFile", {"levels/demo.map"}, {.levelFile = "levels/demo.map"}},
        RunCase{"LevelByMapOption", {"--map", "demo.map"}, {.levelFile = "demo.map"}},
        RunCase{"CyrillicLevelName", {"уровни/первый.map"}, {.levelFile = "уровни/первый.map"}},
        // Bytes that are no UTF-8 (CP1251 "Пр", a cut sequence, an encoded
        // surrogate, an overlong slash) reach the file system unchanged.
        RunCase{"LevelNamedInOtherBytes", {"\xCF\xF0.map"}, {.levelFile = "\xCF\xF0.map"}},
        RunCase{"OtherBytesAfterMapEquals",
                {"--map=\xD0\x9F\xFF/a\xC3.map"},
                {.levelFile = "\xD0\x9F\xFF/a\xC3.map"}},
        RunCase{"SurrogateAndOverlongBytes",
                {"--map", "\xED\xA0\x80\xC0\xAF.map"},
                {.levelFile = "\xED\xA0\x80\xC0\xAF.map"}},
        RunCase{
            "LevelNamedLikeAnOptionAfterDashes", {"--", "--odd.map"}, {.levelFile = "--odd.map"}},
        RunCase{"Unpaced", {"--unpaced", "a.map"}, {.levelFile = "a.map", .unpaced = true}},
        RunCase{"FrameBenchmark",
                {"--bench-frames", "200", "--map", "m.map", "--bench-mode", "sprite-select",
                 "--bench-autosave", "60"},
                {.levelFile = "m.map",
                 .benchFrames = 200,
                 .benchMode = BenchMode::SpriteSelect,
                 .benchAutosaveSeconds = 60}},
        RunCase{"NoFramesJustStartUp", {"--bench-frames", "0"}, {.benchFrames = 0}},
        RunCase{"PlacingMeasuredWithValueAfterEquals",
                {"--bench-frames=5", "--bench-mode=sprite-place"},
                {.benchFrames = 5, .benchMode = BenchMode::SpritePlace}},
        RunCase{"IdleBenchmarkUnpaced",
                {"--bench-idle", "0.5", "--map", "d.map", "--unpaced"},
                {.levelFile = "d.map", .unpaced = true, .benchIdleSeconds = 0.5}},
        RunCase{"BenchmarkInALargeZoomedOutView",
                {"--bench-frames", "300", "--bench-view", "1600x1000", "--bench-zoom", "5.3",
                 "--bench-camera-y", "100"},
                {.benchFrames = 300,
                 .benchView = EditorOptions::ViewSize{1600, 1000},
                 .benchZoom = 5.3,
                 .benchCameraY = 100}},
        RunCase{"IdleMaximised",
                {"--bench-idle", "2", "--maximized"},
                {.benchIdleSeconds = 2, .maximized = true}},
        // The toolkit reads these from the same command line.
        RunCase{"ToolkitOptionsSteppedOver",
                {"-platform", "offscreen", "-style", "Fusion", "-reverse", "a.map"},
                {.levelFile = "a.map"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefuseCase {
  const char* name;
  std::vector<const char*> words;
  std::vector<const char*> named;  // what the message must name
};

class Refuses : public testing::TestWithParam<RefuseCase> {};

// The parts are looked for as plain substrings in any order, so the wording may change as long as
// these stay in it.
TEST_P(Refuses, NamingTheArgument) {
  const EditorCommandLine line = Parse(GetParam().words);
  ASSERT_EQ(line.action, Action::Refuse);
  for (const char* part : GetParam().named)
    EXPECT_NE(line.text.find(part), std::string::npos) << line.text << " lacks " << part;
}

// Some values read well as numbers and still fail on range: 0 seconds of idling, though 0 frames
// are accepted above; 1e300 seconds; a view 2147483647 pixels wide; and zooms of 0.2 and 9000,
// outside the quarter to 8192 times actual size that view_geometry.h sets. An option that depends
// on another names the one it needs, so --bench-mode alone asks for --bench-frames. Two level
// files are refused even when one comes through --map.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Refuses,
    testing::Values(
        RefuseCase{"FramesNotANumber", {"--bench-frames", "abc"}, {"--bench-frames", "'abc'"}},
        RefuseCase{"FramesNegative", {"--bench-frames", "-1"}, {"--bench-frames", "'-1'"}},
        RefuseCase{"FramesFractional", {"--bench-frames", "2.5"}, {"'2.5'"}},
        RefuseCase{"FramesMissing", {"--bench-frames"}, {"--bench-frames"}},
        RefuseCase{"IdleZero", {"--bench-idle", "0"}, {"--bench-idle", "'0'"}},
        RefuseCase{"IdleNotANumber", {"--bench-idle", "nan"}, {"--bench-idle", "'nan'"}},
        RefuseCase{"IdleOverADay", {"--bench-idle", "1e300"}, {"--bench-idle", "'1e300'"}},
        RefuseCase{"AutosaveNegative",
                   {"--bench-frames", "1", "--bench-autosave", "-5"},
                   {"--bench-autosave", "'-5'"}},
        RefuseCase{"UnknownMode",
                   {"--bench-frames", "1", "--bench-mode", "fast"},
                   {"sprite-place", "'fast'"}},
        RefuseCase{"ModeWithoutFrames", {"--bench-mode", "sprite-place"}, {"--bench-frames"}},
        RefuseCase{"AutosaveWithoutFrames", {"--bench-autosave", "5"}, {"--bench-frames"}},
        RefuseCase{"TwoBenchmarks",
                   {"--bench-frames", "1", "--bench-idle", "1"},
                   {"--bench-frames", "--bench-idle"}},
        RefuseCase{"TwoLevels", {"a.map", "b.map"}, {"'a.map'", "'b.map'"}},
        RefuseCase{"LevelTwiceOverMapOption", {"--map", "a.map", "b.map"}, {"'a.map'", "'b.map'"}},
        RefuseCase{"ViewWithoutItsHeight",
                   {"--bench-frames", "1", "--bench-view", "1600x"},
                   {"--bench-view", "'1600x'"}},
        RefuseCase{"ViewTooLarge",
                   {"--bench-frames", "1", "--bench-view", "2147483647x1000"},
                   {"--bench-view", "'2147483647x1000'"}},
        RefuseCase{
            "ZoomZero", {"--bench-frames", "1", "--bench-zoom", "0"}, {"--bench-zoom", "'0'"}},
        RefuseCase{"ZoomPastTheFarthest",
                   {"--bench-frames", "1", "--bench-zoom", "9000"},
                   {"--bench-zoom", "'9000'"}},
        RefuseCase{"ZoomPastTheNearest",
                   {"--bench-frames", "1", "--bench-zoom", "0.2"},
                   {"--bench-zoom", "'0.2'"}},
        RefuseCase{"CameraYNotANumber",
                   {"--bench-idle", "1", "--bench-camera-y", "top"},
                   {"--bench-camera-y", "'top'"}},
        RefuseCase{"ViewWithoutABenchmark", {"--maximized"}, {"--maximized"}},
        RefuseCase{"UnknownOption", {"--frobnicate"}, {"frobnicate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// In the second row --bench-frames has the unusable value x, yet -h still gives help and no
// refusal.
TEST(EditorCommandLine, HelpWinsOverEverythingElseAndListsTheOptions) {
  for (const std::vector<const char*>& words :
       {std::vector<const char*>{"--help"},
        std::vector<const char*>{"-h", "--bench-frames", "x"}}) {
    const EditorCommandLine line = Parse(words);
    ASSERT_EQ(line.action, Action::ShowHelp);
    for (const char* part : {"Usage: tarvelon-editor", "FILE.map", "--bench-frames <N>",
                             "--bench-idle <SECONDS>", "--unpaced", "--version"})
      EXPECT_NE(line.text.find(part), std::string::npos) << line.text << " lacks " << part;
    EXPECT_EQ(line.text.find("platform"), std::string::npos) << "the toolkit's own are not ours";
  }
}

// Any bytes come back from their text; UTF-8 reads as the characters it spells.
TEST(ArgumentText, GivesBackEveryByteAndReadsUtf8AsText) {
  // A fixed seed repeats the samples from run to run, so a failure can be reproduced.
  std::mt19937 random(35);
  std::vector<std::string> samples = {
      "", "level.map", "уровни/первый.map", "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\xEF\xBF\xBD"};
  // Each of the 256 byte values stands before an x, which cuts multi-byte sequences short; the
  // zero byte checks that the length, not a terminator, bounds the text.
  for (int c = 0; c < 256; ++c) samples.push_back(std::string(1, char(c)) + "x");
  for (int n = 0; n < 2000; ++n) {
    std::string bytes(random() % 12, '\0');
    // Bytes start in 0x80 to 0xFF, and about one in four moves down by 64 into 0x40 to 0xBF: 0x85
    // becomes 0x45. The lengths run from 0 to 11.
    for (char& c : bytes) c = static_cast<char>(0x80 + random() % 128 - (random() % 4 == 0) * 64);
    samples.push_back(bytes);
  }
  for (const std::string& bytes : samples) {
    const QString text = ArgumentText(bytes);
    EXPECT_EQ(ArgumentBytes(text), bytes);
    const QString utf8 = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // Decoding replaces malformed bytes, so they do not encode back to themselves. This picks out
    // the valid samples, whose text must equal Qt's own decoding.
    if (utf8.toUtf8().toStdString() == bytes) {
      EXPECT_EQ(text, utf8);
    }
  }
}

TEST(EditorCommandLine, VersionIsAskedByEitherSpelling) {
  EXPECT_EQ(Parse({"--version"}).action, Action::ShowVersion);
  EXPECT_EQ(Parse({"-v"}).action, Action::ShowVersion);
}

}  // namespace
