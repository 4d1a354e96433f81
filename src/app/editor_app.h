// The editor as a program runs it: the application state, the window and the frame
// loop, wired together. main makes one; so does the soak run (tests/soak).
#pragma once

#include "app/app_state.h"
#include "app/camera_keys.h"
#include "app/frame_loop.h"
#include "app/view_pan.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"

class EditorApp {
 public:
  // Needs the QApplication. Connects the window's events to the state and the loop.
  // The window asks the designer through prompts (which must outlive the editor),
  // or through the real dialogs when none are given.
  explicit EditorApp(FramePacing pacing = FramePacing::Display, UserPrompts* prompts = nullptr);
  // Start-up (FormCreate) under the error guard, then the view's cursor and clicks.
  // An exception is shown in the error box and also written to standard error.
  void Start();

  QtUserPrompts dialogs;  // the real dialogs; they remember the last folder used
  AppState state;
  TForm1 form;
  FrameLoop loop;
  CameraKeys cameraKeys;
  ViewPan viewPan;

 private:
  void ConnectWindowEvents();
  void ConnectView();
};
