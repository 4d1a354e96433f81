// tarvelon-soak: the editor on its shown window for many frames while a scripted
// designer works through the window's own handlers (soak.h).
//   tarvelon-soak --soak N [--map FILE] [--soak-report-at N] [--soak-scratch FILE]
// It sits in bin/ beside tarvelon-editor, so it finds the same program folder.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/editor_app.h"
#include "audio/ogg_binding.h"
#include "render/gl_view.h"
#include "soak.h"

int main(int argc, char** argv) {
  const auto options = ParseSoakOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: %s --soak N [--map FILE] [--soak-report-at N] "
                 "[--soak-scratch FILE]\n",
                 argv[0]);
    return 2;
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::fprintf(stderr, "%s needs a display: run it under xvfb-run -a\n", argv[0]);
    return 1;
  }
  // Frames back to back, as many as the machine draws.
  SwapWithoutWaiting();
  BindOggDecoder();
  int result = 0;
  {
    QApplication qapp(argc, argv);
    ScriptedPrompts prompts;
    EditorApp editor(FramePacing::Unpaced, &prompts);
    editor.Start();
    // The soak calls RunFrame itself; idle frames in between would double its count.
    editor.loop.RunFramesManually();
    editor.form.show();
    result = RunSoak(qapp, editor, prompts, *options);
  }
  UnbindOggDecoder();
  return result;
}
