// An OpenGL context without a display, for tools that draw pictures on machines
// with no window system: EGL on Mesa's surfaceless platform, drawing into a
// framebuffer object of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OffscreenGl {
 public:
  // A current compatibility context (fixed-function drawing works), or null with
  // the reason in error.
  static std::unique_ptr<OffscreenGl> Create(std::string& error);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // The largest side a framebuffer may have here: the least of the viewport,
  // renderbuffer and texture limits.
  int MaxSide() const { return maxSide_; }

  // Makes a width × height colour (RGBA, 8 bits) and depth framebuffer the target
  // of drawing, replacing the previous one; false when the driver refuses it.
  bool UseFramebuffer(int width, int height);

  // The RGB rows of the lower `rows` lines of the framebuffer, bottom line first,
  // packed (3 bytes per pixel).
  void ReadRows(int rows, std::vector<uint8_t>& rgb) const;

 private:
  OffscreenGl() = default;
  void ReleaseFramebuffer();

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  int maxSide_ = 0;
  int width_ = 0;
  uint32_t framebuffer_ = 0;
  uint32_t colourBuffer_ = 0;
  uint32_t depthBuffer_ = 0;
};
