// The one key the editor polls: when Escape closes it.
#pragma once

// Whether Escape, polled once a frame, closes the editor. Escape pressed in one of
// the editor's own boxes or menus is that window's answer: the box closes on the
// press, while the key is still down when the next frame polls it. So after a
// frame in which such a window had the keys, Escape counts again only once a
// frame has seen it up. A close that was refused (the unsaved-changes question
// answered with Cancel) is not asked again while the key stays down.
class EscapeKey {
 public:
  // This frame's poll: true when it closes the editor.
  bool Closes(bool escapeDown, bool mainWindowHasKeys);
  // A box had the keys outside any poll (the error box of a frame).
  void Disarm() { armed_ = false; }

 private:
  bool armed_ = true;
};
