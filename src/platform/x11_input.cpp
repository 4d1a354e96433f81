#include "platform/x11_input.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

// xcb_connect returns an object even when connecting fails, and that object also has to go through
// xcb_disconnect, so the destructor tests only for null.
struct InputConnection {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t root = 0;
  ~InputConnection() {
    if (xcb != nullptr) xcb_disconnect(xcb);
  }
};

InputDevice::InputDevice(std::shared_ptr<InputConnection> connection)
    : connection_(std::move(connection)) {}

InputDevice::~InputDevice() = default;

int32_t InputDevice::Acquire() {
  if (!connection_ || connection_->xcb == nullptr) return kInputFail;
  // Acquiring just sets a flag here; nothing is grabbed on the server, so other windows keep
  // receiving their input.
  acquired_ = true;
  return kInputOk;
}

int32_t InputDevice::Unacquire() {
  acquired_ = false;
  return kInputOk;
}

void InputDevice::AskAhead() {
  if (!acquired_) return;
  AskState();
  xcb_flush(connection_->xcb);  // out now, not with the read
}

int32_t InputDevice::GetDeviceState(uint32_t size, void* data) {
  if (!acquired_) return kInputNotAcquired;
  return ReadState(size, data);
}

namespace {

// A reply the server is asked for ahead of the read: the frame draws while it
// travels, instead of waiting for it at the read. A read with nothing asked
// for asks and waits, as a plain query would.
template <class Cookie, class Reply>
class AskedAhead {
 public:
  using Ask = Cookie (*)(xcb_connection_t*, xcb_window_t);
  using Collect = Reply* (*)(xcb_connection_t*, Cookie, xcb_generic_error_t**);

  AskedAhead(Ask ask, Collect collect) : ask_(ask), collect_(collect) {}

  void AskNow(const InputConnection& connection) {
    // At most one request is outstanding. A second ask before the read keeps the first cookie,
    // whose reply would otherwise stay uncollected.
    if (!pending_) pending_ = ask_(connection.xcb, connection.root);
  }
  // The reply (to be freed), or null when the connection failed.
  Reply* Take(const InputConnection& connection) {
    AskNow(connection);
    // AskNow has made sure pending_ holds a cookie, so the dereference is valid. The call blocks
    // only if the reply has not arrived yet.
    Reply* reply = collect_(connection.xcb, *pending_, nullptr);
    // Cleared even when the reply is null, because a cookie can be collected only once and the
    // next read needs a new request.
    pending_.reset();
    return reply;
  }

 private:
  Ask ask_;
  Collect collect_;
  std::optional<Cookie> pending_;
};

// The keymap query takes no window; the unnamed parameter gives it the signature AskedAhead
// expects, which xcb_query_pointer already has.
xcb_query_keymap_cookie_t AskKeymap(xcb_connection_t* xcb, xcb_window_t) {
  return xcb_query_keymap(xcb);
}

class X11Keyboard : public InputDevice {
 public:
  X11Keyboard(std::shared_ptr<InputConnection> connection, xcb_keycode_t escape)
      : InputDevice(std::move(connection)), escape_(escape) {}

 protected:
  void AskState() override { keymap_.AskNow(*connection_); }
  // Only Escape is translated: it is the one key the editor reads.
  int32_t ReadState(uint32_t size, void* data) override {
    if (size != kKeyboardStateSize) return kInputFail;
    xcb_query_keymap_reply_t* reply = keymap_.Take(*connection_);
    if (reply == nullptr) return kInputFail;
    auto* state = static_cast<uint8_t*>(data);
    std::memset(state, 0, size);
    // The keymap holds one bit per key code, eight to a byte: code 9 is bit 1 of byte 1 (9 / 8 =
    // 1, 9 % 8 = 1).
    if ((reply->keys[escape_ / 8] >> (escape_ % 8)) & 1) state[kKeyEscape] = kKeyDownBit;
    std::free(reply);
    return kInputOk;
  }

 private:
  xcb_keycode_t escape_;
  AskedAhead<xcb_query_keymap_cookie_t, xcb_query_keymap_reply_t> keymap_{AskKeymap,
                                                                          xcb_query_keymap_reply};
};

class X11Mouse : public InputDevice {
 public:
  using InputDevice::InputDevice;

 protected:
  void AskState() override { pointer_.AskNow(*connection_); }
  // The server knows absolute positions; the deltas are taken from the last read.
  int32_t ReadState(uint32_t size, void* data) override {
    if (size != sizeof(TMouseState2)) return kInputFail;
    xcb_query_pointer_reply_t* reply = pointer_.Take(*connection_);
    if (reply == nullptr) return kInputFail;
    const bool onThisScreen = reply->same_screen;
    const int rootX = reply->root_x, rootY = reply->root_y;
    const unsigned mask = reply->mask;
    std::free(reply);
    // On another screen the position is relative to a different root. Leaving before lastX_ and
    // lastY_ change means the next good read measures from the last position on this screen.
    if (!onThisScreen) return kInputFail;
    TMouseState2 state;
    // The first read has nothing to compare with and reports no movement. After that, x going from
    // 100 to 130 gives lX = 30. lZ is not filled and stays 0.
    if (hasLast_) {
      state.lX = rootX - lastX_;
      state.lY = rootY - lastY_;
    }
    lastX_ = rootX;
    lastY_ = rootY;
    hasLast_ = true;
    // Left, right, middle, as the extended state orders them.
    const unsigned buttons[] = {Button1Mask, Button3Mask, Button2Mask, Button4Mask, Button5Mask};
    // X numbers the middle button 2 and the right one 3, hence the swapped masks. Five of the
    // eight entries are set here; the rest keep their 0.
    for (size_t i = 0; i < std::size(buttons); ++i)
      state.rgbButtons[i] = (mask & buttons[i]) ? kKeyDownBit : 0;
    std::memcpy(data, &state, sizeof state);
    return kInputOk;
  }

 private:
  bool hasLast_ = false;
  int lastX_ = 0, lastY_ = 0;
  AskedAhead<xcb_query_pointer_cookie_t, xcb_query_pointer_reply_t> pointer_{
      xcb_query_pointer, xcb_query_pointer_reply};
};

// The first key code that gives the key symbol, in the order Xlib's
// XKeysymToKeycode searches (column by column); 0 for none.
xcb_keycode_t KeyCodeOf(xcb_connection_t* xcb, xcb_keysym_t symbol) {
  const xcb_setup_t* setup = xcb_get_setup(xcb);
  const int first = setup->min_keycode, count = setup->max_keycode - first + 1;
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
      xcb, xcb_get_keyboard_mapping(xcb, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
  if (reply == nullptr) return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  xcb_keycode_t found = 0;
  for (int column = 0; column < perCode && found == 0; ++column) {
    for (int code = 0; code < count; ++code) {
      // The mapping is a flat table with perCode symbols for each key code: with perCode = 4,
      // column 1 of the third code (code = 2) is at 2 * 4 + 1 = 9.
      if (symbols[code * perCode + column] == symbol) {
        found = static_cast<xcb_keycode_t>(first + code);
        break;
      }
    }
  }
  std::free(reply);
  return found;
}

}  // namespace

int32_t CreateKeyboard(InputDevices& input) {
  input.InputObject.reset();
  auto connection = std::make_shared<InputConnection>();
  int screenNumber = 0;
  connection->xcb = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection->xcb)) return kInputFail;
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
  for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
  if (screen.rem == 0) return kInputFail;
  connection->root = screen.data->root;
  input.InputObject = connection;

  input.KeyboardDevice.reset();
  const xcb_keycode_t escape = KeyCodeOf(connection->xcb, XK_Escape);
  if (escape == 0) return kInputFail;  // a keymap without Escape: no keyboard to read
  input.KeyboardDevice = std::make_unique<X11Keyboard>(connection, escape);
  return input.KeyboardDevice->Acquire();
}

namespace {
// True when `inner` is `outer` or lies within it; walks up to the root.
bool WithinWindow(xcb_connection_t* xcb, xcb_window_t inner, xcb_window_t outer) {
  for (xcb_window_t at = inner; at != XCB_WINDOW_NONE;) {
    if (at == outer) return true;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(xcb, xcb_query_tree(xcb, at), nullptr);
    if (tree == nullptr) return false;
    const xcb_window_t parent = tree->parent;
    const xcb_window_t root = tree->root;
    std::free(tree);
    if (at == root) return false;
    at = parent;
  }
  return false;
}
}  // namespace

bool KeysGoToWindow(const InputDevices& input, uint32_t window) {
  const InputConnection* connection = input.InputObject.get();
  if (connection == nullptr || connection->xcb == nullptr) return true;
  xcb_connection_t* xcb = connection->xcb;
  xcb_get_input_focus_reply_t* focus =
      xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr);
  if (focus == nullptr) return true;
  const xcb_window_t focused = focus->focus;
  std::free(focus);
  if (focused == XCB_INPUT_FOCUS_POINTER_ROOT) {
    // Keys go to the top-level window under the pointer.
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, connection->root), nullptr);
    if (pointer == nullptr) return true;
    const xcb_window_t under = pointer->child;
    std::free(pointer);
    return under == XCB_WINDOW_NONE || WithinWindow(xcb, window, under);
  }
  if (focused == XCB_WINDOW_NONE || focused == connection->root) return true;
  return WithinWindow(xcb, focused, window);
}

int32_t CreateMouse(InputDevices& input) {
  input.MouseDevice.reset();
  if (!input.InputObject) return kInputFail;
  input.MouseDevice = std::make_unique<X11Mouse>(input.InputObject);
  return input.MouseDevice->Acquire();
}

void AskInputStatesAhead(InputDevices& input) {
  for (InputDevice* device : {input.KeyboardDevice.get(), input.MouseDevice.get()}) {
    if (device != nullptr) device->AskAhead();
  }
}

int32_t ReadDeviceState(InputDevice& device, uint32_t size, void* data) {
  std::memset(data, 0, size);
  const int32_t result = device.GetDeviceState(size, data);
  if (result >= 0) return result;
  // Clears whatever a failed read may have left, so the caller sees no key or button down.
  std::memset(data, 0, size);
  while (device.Acquire() == kInputLost) {
  }
  // The read's own failure is returned even when the acquire succeeded; fresh state comes with the
  // next call.
  return result;
}

void ReleaseInputDevices(InputDevices& input) {
  if (input.KeyboardDevice) {
    input.KeyboardDevice->Unacquire();
    input.KeyboardDevice.reset();
  }
  input.InputObject.reset();
  if (input.MouseDevice) {
    input.MouseDevice->Unacquire();
    input.MouseDevice.reset();
  }
}
