#include "platform/x11_input.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <iterator>
#include <utility>

struct InputConnection {
  Display* display = nullptr;
  ~InputConnection() {
    if (display != nullptr) XCloseDisplay(display);
  }
};

std::shared_ptr<InputConnection> InputObject;
std::unique_ptr<InputDevice> KeyboardDevice;
std::unique_ptr<InputDevice> MouseDevice;

InputDevice::InputDevice(std::shared_ptr<InputConnection> connection)
    : connection_(std::move(connection)) {}

InputDevice::~InputDevice() = default;

int32_t InputDevice::Acquire() {
  if (!connection_ || connection_->display == nullptr) return kInputFail;
  acquired_ = true;
  return kInputOk;
}

int32_t InputDevice::Unacquire() {
  acquired_ = false;
  return kInputOk;
}

int32_t InputDevice::GetDeviceState(uint32_t size, void* data) {
  if (!acquired_) return kInputNotAcquired;
  return ReadState(size, data);
}

namespace {

constexpr int kKeymapBytes = 32;  // XQueryKeymap: one bit per X key code

class X11Keyboard : public InputDevice {
 public:
  X11Keyboard(std::shared_ptr<InputConnection> connection, KeyCode escape)
      : InputDevice(std::move(connection)), escape_(escape) {}

 protected:
  // Only Escape is translated: it is the one key the editor reads.
  int32_t ReadState(uint32_t size, void* data) override {
    if (size != kKeyboardStateSize) return kInputFail;
    char keys[kKeymapBytes] = {};
    XQueryKeymap(connection_->display, keys);
    auto* state = static_cast<uint8_t*>(data);
    std::memset(state, 0, size);
    if ((keys[escape_ / 8] >> (escape_ % 8)) & 1) state[kKeyEscape] = kKeyDownBit;
    return kInputOk;
  }

 private:
  KeyCode escape_;
};

class X11Mouse : public InputDevice {
 public:
  using InputDevice::InputDevice;

 protected:
  // The server knows absolute positions; the deltas are taken from the last read.
  int32_t ReadState(uint32_t size, void* data) override {
    if (size != sizeof(TMouseState2)) return kInputFail;
    Display* display = connection_->display;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX,
                       &winY, &mask))
      return kInputFail;  // pointer on another screen
    TMouseState2 state;
    if (hasLast_) {
      state.lX = rootX - lastX_;
      state.lY = rootY - lastY_;
    }
    lastX_ = rootX;
    lastY_ = rootY;
    hasLast_ = true;
    // Left, right, middle, as the extended state orders them.
    const unsigned buttons[] = {Button1Mask, Button3Mask, Button2Mask, Button4Mask, Button5Mask};
    for (size_t i = 0; i < std::size(buttons); ++i)
      state.rgbButtons[i] = (mask & buttons[i]) ? kKeyDownBit : 0;
    std::memcpy(data, &state, sizeof state);
    return kInputOk;
  }

 private:
  bool hasLast_ = false;
  int lastX_ = 0, lastY_ = 0;
};

}  // namespace

int32_t CreateKeyboard() {
  InputObject.reset();
  auto connection = std::make_shared<InputConnection>();
  connection->display = XOpenDisplay(nullptr);
  if (connection->display == nullptr) return kInputFail;
  InputObject = connection;

  KeyboardDevice.reset();
  const KeyCode escape = XKeysymToKeycode(connection->display, XK_Escape);
  if (escape == 0) return kInputFail;  // a keymap without Escape: no keyboard to read
  KeyboardDevice = std::make_unique<X11Keyboard>(connection, escape);
  return KeyboardDevice->Acquire();
}

int32_t CreateMouse() {
  MouseDevice.reset();
  if (!InputObject) return kInputFail;
  MouseDevice = std::make_unique<X11Mouse>(InputObject);
  return MouseDevice->Acquire();
}

int32_t ReadDeviceState(InputDevice& device, uint32_t size, void* data) {
  std::memset(data, 0, size);
  const int32_t result = device.GetDeviceState(size, data);
  if (result >= 0) return result;
  std::memset(data, 0, size);
  while (device.Acquire() == kInputLost) {
  }
  return result;
}

void ReleaseInputDevices() {
  if (KeyboardDevice) {
    KeyboardDevice->Unacquire();
    KeyboardDevice.reset();
  }
  InputObject.reset();
  if (MouseDevice) {
    MouseDevice->Unacquire();
    MouseDevice.reset();
  }
}
