// The application's own state: what the start-up, the frame loop and the window
// events share. One instance, made by main (or by a test) and handed to the
// functions of app/ by reference; nothing below app/ sees it.
#pragma once

#include <cstdint>
#include <string>

#include "app/escape_key.h"
#include "app/startup_log.h"
#include "audio/music.h"
#include "audio/sound_device.h"
#include "level/sky_follow.h"
#include "platform/x11_input.h"
#include "render/renderer.h"

class GlView;

// The caption's once-a-second frame count.
struct FpsCounter {
  int32_t FrameCount = 0;    // frames since the last caption update
  uint32_t LastFpsTick = 0;  // tick of the last caption update (0: the first frame shows 1)
  std::string FpsText;       // the count last shown
};

struct AppState {
  std::string ProgramDir;                      // prefix of every data path; ends in '/'
  bool EngineReady = false;                    // start-up finished; frames may run
  int32_t AppActive = 0;                       // window active (not minimized); frames may run
  uint32_t PreviousTick = 0, CurrentTick = 0;  // ms ticks of the previous/current frame
  float FrameDelta = 0;                        // seconds since the previous frame
  bool Animate = true;                         // View > Animate: drift and spin shown moving
  FpsCounter Fps;
  TCamera Camera;                         // the one camera
  int32_t ScrollDirection = kScrollNone;  // set by the scroll buttons, read by input and sky
  EscapeKey Escape;                       // whether this frame's Escape closes the editor
  int32_t ViewWidth = 0, ViewHeight = 0;  // panel size in device pixels at the last projection
  double PixelRatio = 1;                  // the panel's device pixels per logical pixel
  double ClipPlaneScale = 1;              // the projection's, at the last projection
  uint64_t LevelRevision = 0;             // counts the level's changes (FrameView::LevelRevision)
  bool ShownUnannounced = false;          // the last frame showed a carry or a handle's drag
  int32_t MouseX = 0, MouseY = 0;         // last cursor position over the panel, device pixels
  int32_t MainFont = 0;                   // font index in Render, made at start-up
  TPoint3f SkyPosition;                   // centre of the sky square
  float SkyCameraY = 0;                   // camera Y the sky last followed
  Renderer Render;                // draws the view; loads into the view's context at start-up
  GlView* ViewSurface = nullptr;  // the GL view in Panel3; the panel's container owns it
  uintptr_t ViewWindow = 0;       // its native window id, given to the sound device
  TLogFile LogFile;               // the start-up log, written while start-up runs
  InputDevices Input;             // keyboard and mouse on the program's own X connection
  std::unique_ptr<TDXSound> SoundDevice;  // made by start-up; outlives the music on it
  TMusic Music;                           // MusicPlayer and MusicDevice, on SoundDevice

  // The view the passes draw: camera, panel, cursor, font and sky position.
  FrameView View() const;
};
