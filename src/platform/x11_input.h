// Keyboard and mouse in the manner of background, non-exclusive DirectInput
// devices, on the program's own X connection: the state is read from the
// server (the keymap and pointer queries), so keys are seen even while another
// window has the focus. A frame asks for the states as it begins and reads the
// replies after drawing, so it never stops to wait for the server. Without an
// X display creation fails with a negative code and the editor runs on without
// the device.
#pragma once

#include <cstdint>
#include <memory>

// COM-style results: negative on failure.
constexpr int32_t kInputOk = 0;
constexpr int32_t kInputFail = static_cast<int32_t>(0x80004005);         // no display etc.
constexpr int32_t kInputNotAcquired = static_cast<int32_t>(0x8007000C);  // read before acquire
constexpr int32_t kInputLost = static_cast<int32_t>(0x8007001E);         // acquire again

// Keyboard state: 256 bytes by key code, bit 7 set while the key is down.
constexpr uint32_t kKeyboardStateSize = 256;
constexpr int kKeyEscape = 1;  // the key code of Escape in that table
constexpr uint8_t kKeyDownBit = 0x80;

// The extended mouse state: axis deltas since the last read, then 8 buttons.
struct TMouseState2 {
  int32_t lX = 0, lY = 0, lZ = 0;
  uint8_t rgbButtons[8] = {};
};
static_assert(sizeof(TMouseState2) == 20);

struct InputConnection;  // the X connection the devices share

class InputDevice {
 public:
  explicit InputDevice(std::shared_ptr<InputConnection> connection);
  virtual ~InputDevice();
  int32_t Acquire();
  int32_t Unacquire();
  bool Acquired() const { return acquired_; }
  // Asks the server for the state now; the next read takes that answer.
  // Nothing when not acquired.
  void AskAhead();
  // Fills data (size bytes) with the state asked for ahead, else the current
  // one; kInputNotAcquired when not acquired.
  int32_t GetDeviceState(uint32_t size, void* data);

 protected:
  virtual void AskState() = 0;
  virtual int32_t ReadState(uint32_t size, void* data) = 0;
  std::shared_ptr<InputConnection> connection_;

 private:
  bool acquired_ = false;
};

// The input object and the two devices, each present or empty. The application
// owns one set (AppState::Input); the devices share the object's connection.
struct InputDevices {
  std::shared_ptr<InputConnection> InputObject;
  std::unique_ptr<InputDevice> KeyboardDevice;
  std::unique_ptr<InputDevice> MouseDevice;
};

// Opens the display connection (replacing any previous one), makes and acquires
// the keyboard. Returns the first failing step's code, else the acquire result.
int32_t CreateKeyboard(InputDevices& input);
// Makes and acquires the mouse on the connection CreateKeyboard opened;
// kInputFail without one.
int32_t CreateMouse(InputDevices& input);
// Asks ahead for the state of each device there is.
void AskInputStatesAhead(InputDevices& input);
// Reads a device's state. A failed read re-acquires the device (again while
// the acquire answers kInputLost); the state then stays zeroed for this frame.
int32_t ReadDeviceState(InputDevice& device, uint32_t size, void* data);
// False when the keyboard's keys go to another program's window than `window`
// (an X window id) and those inside it: that window has the input focus, or
// the focus follows the pointer and the pointer is over it. The keyboard state
// is the whole display's, so this tells this program's key from another's. Keys
// that go to no window (the root's, a display without a window manager before
// any focus was given) count as this window's, as does a missing connection.
bool KeysGoToWindow(const InputDevices& input, uint32_t window);
// Shutdown order: keyboard unacquired and released, the input object released,
// then the mouse unacquired and released (the connection closes with the last user).
void ReleaseInputDevices(InputDevices& input);
