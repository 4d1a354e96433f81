/*
 * Sets up a windowless OpenGL context through EGL and gives it a framebuffer object to draw into
 * and read back from. Create builds the display, the context and the entry points in that order;
 * when a step fails it returns null, and the destructor undoes what was already stored.
 * UseFramebuffer must succeed before ReadRows has anything to return, because the width it records
 * sizes the readback. The entry points sit in one table shared by all instances.
 */
#include "render/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>

namespace {

// Framebuffer objects are core since OpenGL 3.0; the entry points come from the
// driver, as the 1.1 library exports none of them.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

  // Stops at the first name that yields no pointer and leaves the later members as they were, so
  // the table may be used only after a true result.
  bool Load() {
    auto load = [](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(eglGetProcAddress(name));
      return call != nullptr;
    };
    return load(genFramebuffers, "glGenFramebuffers") &&
           load(deleteFramebuffers, "glDeleteFramebuffers") &&
           load(bindFramebuffer, "glBindFramebuffer") &&
           load(genRenderbuffers, "glGenRenderbuffers") &&
           load(deleteRenderbuffers, "glDeleteRenderbuffers") &&
           load(bindRenderbuffer, "glBindRenderbuffer") &&
           load(renderbufferStorage, "glRenderbufferStorage") &&
           load(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           load(checkFramebufferStatus, "glCheckFramebufferStatus");
  }
};

FramebufferCalls& Calls() {
  static FramebufferCalls calls;
  return calls;
}

// Has to run right after the failing call: eglGetError reports on the latest EGL call in the
// thread and then resets the code.
std::string EglFailure(const char* step) {
  char code[16];
  std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(step) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::Create(std::string& error) {
  // Asked without a display, EGL lists its client extensions, or returns null where it cannot;
  // null then counts as an empty list.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  const std::string clientExtensions = extensions != nullptr ? extensions : "";
  if (clientExtensions.find("EGL_MESA_platform_surfaceless") == std::string::npos) {
    error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return nullptr;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    error = "EGL has no eglGetPlatformDisplayEXT";
    return nullptr;
  }
  std::unique_ptr<OffscreenGl> gl(new OffscreenGl);
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error = EglFailure("eglInitialize");
    return nullptr;
  }
  // Stored only once eglInitialize has succeeded, so the destructor never terminates a display
  // that did not start. From here on, an early return cleans up through gl.
  gl->display_ = display;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglFailure("eglBindAPI");
    return nullptr;
  }
  // No surface is ever bound, so no configuration is needed (EGL_KHR_no_config_context).
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
  if (context == EGL_NO_CONTEXT) {
    error = EglFailure("eglCreateContext");
    return nullptr;
  }
  gl->context_ = context;
  // The limit queries below need a current context, so this comes before them.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = EglFailure("eglMakeCurrent");
    return nullptr;
  }
  if (!Calls().Load()) {
    error = "the OpenGL driver has no framebuffer objects";
    return nullptr;
  }
  GLint viewport[2] = {}, texture = 0, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // A side has to satisfy all four limits: with viewport 16384 × 16384, texture 16384 and
  // renderbuffer 8192, the result is 8192.
  gl->maxSide_ = std::min({viewport[0], viewport[1], texture, renderbuffer});
  return gl;
}

// The framebuffer goes while the context still exists, and the context before its display. If
// Create failed before loading the entry points, framebuffer_ is still 0 and ReleaseFramebuffer
// calls none of them.
OffscreenGl::~OffscreenGl() {
  if (display_ == nullptr) return;
  if (context_ != nullptr) {
    ReleaseFramebuffer();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  eglTerminate(display_);
}

void OffscreenGl::ReleaseFramebuffer() {
  const FramebufferCalls& gl = Calls();
  if (framebuffer_ == 0) return;
  gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.deleteFramebuffers(1, &framebuffer_);
  gl.deleteRenderbuffers(1, &colourBuffer_);
  gl.deleteRenderbuffers(1, &depthBuffer_);
  framebuffer_ = colourBuffer_ = depthBuffer_ = 0;
  // With a width of 0, ReadRows hands back an empty vector until UseFramebuffer succeeds again.
  width_ = 0;
}

// The old framebuffer goes before the size is checked, so a refused size leaves no framebuffer at
// all, not the previous one.
bool OffscreenGl::UseFramebuffer(int width, int height) {
  ReleaseFramebuffer();
  if (width <= 0 || height <= 0 || width > maxSide_ || height > maxSide_) return false;
  const FramebufferCalls& gl = Calls();
  // An earlier call's error must not pass for this one's.
  while (glGetError() != GL_NO_ERROR) {
  }
  gl.genFramebuffers(1, &framebuffer_);
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.genRenderbuffers(1, &colourBuffer_);
  gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
  gl.genRenderbuffers(1, &depthBuffer_);
  gl.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Both checks count: storage that runs out of memory is reported as a GL error, an unsupported
  // combination of attachments as an incomplete status.
  if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
      glGetError() != GL_NO_ERROR) {
    ReleaseFramebuffer();
    return false;
  }
  width_ = width;
  return true;
}

void OffscreenGl::ReadRows(int rows, std::vector<uint8_t>& rgb) const {
  // Negative rows count as 0. The height is not kept, so rows must not exceed the one given to
  // UseFramebuffer; pixels beyond it would be undefined.
  rgb.resize(static_cast<size_t>(width_) * static_cast<size_t>(std::max(rows, 0)) * 3);
  if (rgb.empty()) return;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // The default alignment of 4 would pad rows: at width 5 a row takes 15 bytes but the next would
  // start at 16, which skews the picture and runs past the end of rgb.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, rows, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPopClientAttrib();
}
