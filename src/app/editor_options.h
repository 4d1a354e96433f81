// The editor's command line: a level to open, the frame pacing, and the
// benchmark modes. Read before the application exists (the pacing is set before
// any window), so it needs no QCoreApplication and no display.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

// The editing mode the frame benchmark measures.
enum class BenchMode { AsStarted, SpritePlace, SpriteSelect };

// Every member has an initializer, so a designated initializer may leave any out.
struct EditorOptions {
  // The level to open once the window is up (FILE, or --map FILE), as given; "" for none.
  std::string levelFile{};
  // Frames back to back; the frame benchmark runs so whatever this says.
  bool unpaced = false;
  std::optional<int> benchFrames{};
  BenchMode benchMode = BenchMode::AsStarted;
  std::optional<double> benchAutosaveSeconds{};
  std::optional<double> benchIdleSeconds{};
  // The idle benchmark's window left in the background (by default it is given the
  // focus, as the window a designer works in has), and with View > Animate off.
  bool benchInactive = false;
  bool benchStill = false;
  // The idle benchmark moves the pointer over the view now and then and times the
  // frame that follows.
  bool benchPointer = false;
  // Either benchmark's window and camera: the view grown to width x height pixels,
  // the window maximised, the camera this many times as high as at actual size, and
  // the camera's Y.
  struct ViewSize {
    int width = 0, height = 0;
    bool operator==(const ViewSize&) const = default;
  };
  std::optional<ViewSize> benchView{};
  bool maximized = false;
  std::optional<double> benchZoom{};
  std::optional<double> benchCameraY{};
  // The frame benchmark with the whole level in view (View > Fit Level), or its
  // frames scrolling the camera from the level's start to its end (resident memory
  // before and after on stdout).
  bool benchFitLevel = false;
  bool benchScroll = false;

  bool operator==(const EditorOptions&) const = default;
};

struct EditorCommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Run;
  EditorOptions options;  // what Run runs with
  std::string text;       // ShowHelp: the help; Refuse: why, naming the argument
};

// An argument's bytes as text that gives the same bytes back (ArgumentBytes):
// UTF-8 reads as its characters, any other byte as a code of its own (U+DC80 +
// the byte, which no UTF-8 makes), so a file name in any bytes reaches the file
// system unchanged where the locale's decoding would replace them.
QString ArgumentText(std::string_view bytes);
std::string ArgumentBytes(const QString& text);
// argv so, for ParseEditorCommandLine.
QStringList ArgumentList(int argc, char** argv);

// arguments: the program's name first, as argv gives it. The window toolkit's own
// options (-platform NAME, -style NAME ...) are accepted and left to it.
EditorCommandLine ParseEditorCommandLine(const QStringList& arguments);
