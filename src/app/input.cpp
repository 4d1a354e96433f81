/*
 * Scrolls the camera and polls the input devices at the end of a frame, and creates those devices
 * at start-up. Until StartInputDevices has made a device, the polls skip it. ProcessInput passes
 * Escape through app.Escape, while EscapeHeldNow reads the key alone and leaves that state
 * untouched.
 */
#include "app/input.h"

#include "app/startup_log.h"
#include "platform/tick_clock.h"
#include "platform/x11_input.h"

bool ProcessInput(AppState& app, bool mainWindowHasKeys,
                  const std::function<void()>& closeMainWindow,
                  const std::function<bool()>& keysInWindow) {
  TCamera& camera = app.Camera;
  if (app.ScrollDirection == kScrollForward) {
    // Scaled by elapsed time, so speed doesn't depend on frame rate: a 0.02 s frame moves 0.02
    // units.
    camera.CameraY += app.FrameDelta * kScrollSpeed;
  } else if (app.ScrollDirection == kScrollBack) {
    camera.CameraY -= app.FrameDelta * kScrollSpeed;
    if (camera.CameraY < 0) camera.CameraY = 0;
  }

  InputDevices& input = app.Input;
  if (input.MouseDevice) {
    TMouseState2 mouse;
    ReadDeviceState(*input.MouseDevice, sizeof mouse, &mouse);  // as the devices expect; unused
  }

  if (!input.KeyboardDevice) return false;
  uint8_t keys[kKeyboardStateSize];
  ReadDeviceState(*input.KeyboardDevice, sizeof keys, keys);
  const bool escapeDown = keys[kKeyEscape] & kKeyDownBit;
  // Another window's Escape disarms the key as the editor's own boxes do.
  const bool hasKeys = mainWindowHasKeys && (!escapeDown || !keysInWindow || keysInWindow());
  // Closes runs on every poll, key up or down and even without a callback, so app.Escape sees
  // releases too.
  if (app.Escape.Closes(escapeDown, hasKeys) && closeMainWindow) closeMainWindow();
  return escapeDown;
}

bool EscapeHeldNow(InputDevices& input) {
  if (!input.KeyboardDevice) return false;
  uint8_t keys[kKeyboardStateSize] = {};
  ReadDeviceState(*input.KeyboardDevice, sizeof keys, keys);
  return keys[kKeyEscape] & kKeyDownBit;
}

void StartInputDevices(AppState& app) {
  try {
    TLogFile& log = app.LogFile;
    // A negative result only changes the log line; the mouse is still tried.
    LogWrite(log, CreateKeyboard(app.Input) < 0 ? logtext::kKeyboardFalse : logtext::kKeyboardOk);
    LogWrite(log, CreateMouse(app.Input) < 0 ? logtext::kMouseFalse : logtext::kMouseOk);
    app.CurrentTick = GetTickCount32();
    app.PreviousTick = app.CurrentTick;
    LogWrite(log, logtext::kInputStepOk);
  } catch (...) {
    LogWrite(app.LogFile, logtext::kInputStepFalse);
  }
}
