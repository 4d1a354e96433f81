// Start-up and shutdown of the editor: the view surface in Panel3, the engine
// modules in their fixed order with the start-up log, the camera, the
// projection and the lists; and their release when the window closes.
#pragma once

#include <cstdint>
#include <string>

#include "app/app_state.h"

class TForm1;

// The configuration file below ProgramDir; it must exist, nothing is read from it.
inline constexpr const char* kConfigFile = "/Engine/config.ini";
inline constexpr const char* kLogFile = "Log_File.txt";
inline constexpr const char* kMusicFile = "qirel_resurs/sound/bm.ogg";
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 1000.0f;
constexpr int kGeneratorVariants = 10;  // ComboBox2 offers "1" .. "10"

// ProgramDir from the executable, then StartUp, then EngineReady. An exception
// from StartUp leaves here too (EngineReady stays false); the caller reports it.
void FormCreate(TForm1& form, AppState& app);
// Start-up in its fixed order: the view surface and its GL context; the engine's
// modules (image library, input, sky, sound, music, font), each logged, while the
// configuration file is held open; the camera and projection; the sprite catalogue,
// the generators and the guns. Throws EInOutError when the configuration file
// cannot be opened (nothing after the view is set up has run then) or closed, or
// the log cannot be written.
void StartUp(TForm1& form, AppState& app);
// Releases the input devices; when the engine was ready, frees the music player and
// the sound device and deletes the GL context. EngineReady := false.
void FormDestroy(AppState& app);
// When the engine is ready: the viewport and the projection from Panel3's size.
void FormResize(TForm1& form, AppState& app);
// Sets the viewport and the projection for a panel size in device pixels and
// remembers the size.
void ApplyProjection(AppState& app, int panelWidth, int panelHeight, double pixelRatio = 1);
// With the view's context current: the viewport and the projection again when
// Panel3's size in device pixels differs from the one they were set for (the
// window was resized or moved to another screen since).
void FollowViewSize(TForm1& form, AppState& app);
