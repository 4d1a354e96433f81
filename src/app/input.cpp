#include "app/input.h"

#include "app/globals.h"
#include "app/startup_log.h"
#include "platform/tick_clock.h"
#include "platform/x11_input.h"

void ProcessInput(const std::function<void()>& closeMainWindow) {
  if (ScrollDirection == kScrollForward) {
    Camera.CameraY += FrameDelta * kScrollSpeed;
  } else if (ScrollDirection == kScrollBack) {
    Camera.CameraY -= FrameDelta * kScrollSpeed;
    if (Camera.CameraY < 0) Camera.CameraY = 0;
  }

  if (MouseDevice) {
    TMouseState2 mouse;
    ReadDeviceState(*MouseDevice, sizeof mouse, &mouse);  // read as the devices expect; unused
  }

  if (!KeyboardDevice) return;
  uint8_t keys[kKeyboardStateSize];
  ReadDeviceState(*KeyboardDevice, sizeof keys, keys);
  if ((keys[kKeyEscape] & kKeyDownBit) && closeMainWindow) closeMainWindow();
}

void StartInputDevices() {
  try {
    LogWrite(CreateKeyboard() < 0 ? logtext::kKeyboardFalse : logtext::kKeyboardOk);
    LogWrite(CreateMouse() < 0 ? logtext::kMouseFalse : logtext::kMouseOk);
    CurrentTick = GetTickCount32();
    PreviousTick = CurrentTick;
    LogWrite(logtext::kInputStepOk);
  } catch (...) {
    LogWrite(logtext::kInputStepFalse);
  }
}
