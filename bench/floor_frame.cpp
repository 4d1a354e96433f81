// The floor frame: the pixels of the editor's frame drawn by a bare OpenGL program
// (Xlib and GLX, no toolkit window or event loop), on the same X server and Mesa.
// It draws what the editor draws for the rows its view covers (render/view_geometry.h),
// in the same order and GL state: the pick pixel and its two one-pixel reads, the grey
// sky squares laid end to end over the view, darker beyond the strip, and the strip's
// edge lines (through the editor's own DrawSkyShadedBeyondStrip and DrawLevelShape, so
// both lay the same squares), the sprites (the same image files, filtering, mipmap
// chains, blending and depth state, each quad cut to the part of its image that
// can show) from one vertex array, the two text lines as alpha-tested character
// quads of the same size, glFinish and the swap. The editor cannot draw these
// pixels for less; its frame over this one is what its own code costs on top.
//   floor_frame PROGRAM_DIR MAP_FILE FRAMES WIDTH HEIGHT CAMERA_Y [CAMERA_HEIGHT]
// prints "mean frame ms: X" over FRAMES frames after a first one.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <IL/il.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "level/sky_follow.h"
#include "level/sprites.h"
#include "mapfile/map_file.h"
#include "render/frame_types.h"
#include "render/gl/level_shape.h"
#include "render/gl/primitives.h"
#include "render/gl/sky.h"
#include "render/view_geometry.h"
#include "render/visible_part.h"

namespace {
using Clock = std::chrono::steady_clock;

// The editor's view, camera and drawing constants.
constexpr double kNearPlane = 0.1, kFarPlane = 1000.0;
constexpr float kTextSize = 0.06f, kTextLeft = -0.8f, kCameraLineBelow = 0.7f;
constexpr float kCountsColour[] = {0.8f, 0.8f, 0.0f};
constexpr float kGlyphAlphaThreshold = 0.5f;
constexpr int kAtlasSide = 256, kAtlasCells = 16;
constexpr char kSpriteFolder[] = "qirel_resurs/sprites/";
constexpr char kSkyImage[] = "qirel_resurs/sky/g.jpg";

struct Texture {
  GLuint name = 0;
  TexturePart visible;
};

// An image file as the editor loads it: linear filtering, repeat wrapping, a full
// mipmap chain, RGB or RGBA as the file has it.
Texture LoadTexture(const std::string& file) {
  Texture t;
  glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (!ilLoadImage(file.c_str())) {
    std::fprintf(stderr, "cannot load %s\n", file.c_str());
    std::exit(1);
  }
  const bool alpha = ilGetInteger(IL_IMAGE_FORMAT) != IL_RGB;
  ilConvertImage(alpha ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE);
  const int w = ilGetInteger(IL_IMAGE_WIDTH), h = ilGetInteger(IL_IMAGE_HEIGHT);
  const GLenum format = alpha ? GL_RGBA : GL_RGB;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), w, h, format, GL_UNSIGNED_BYTE,
                    ilGetData());
  if (alpha) t.visible = VisiblePartOfAlpha(ilGetData(), w, h, 4);
  return t;
}

// A glyph atlas like the editor's font: luminance and alpha, trilinear, every
// other texel column of a glyph cell opaque.
GLuint MakeAtlas() {
  std::vector<uint8_t> pixels(kAtlasSide * kAtlasSide * 2);
  for (int y = 0; y < kAtlasSide; ++y)
    for (int x = 0; x < kAtlasSide; ++x) {
      pixels[(y * kAtlasSide + x) * 2] = 255;
      pixels[(y * kAtlasSide + x) * 2 + 1] = (x + y) % 2 ? 255 : 0;
    }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_LUMINANCE_ALPHA, kAtlasSide, kAtlasSide, GL_LUMINANCE_ALPHA,
                    GL_UNSIGNED_BYTE, pixels.data());
  return name;
}

struct Vertex {
  float s, t, x, y;
};

// The quad of a turned sprite, cut to its image's visible part; corners in the
// editor's order: (+x,-y), (-x,-y), (-x,+y), (+x,+y), s = 0 on the +X edge.
void AddQuad(std::vector<Vertex>& out, const TXObject& sprite, const TexturePart& part) {
  constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
  const float c = std::cos(sprite.Angle * kRadiansPerDegree);
  const float sn = std::sin(sprite.Angle * kRadiansPerDegree);
  const float corners[4][2] = {
      {part.s0, part.t0}, {part.s1, part.t0}, {part.s1, part.t1}, {part.s0, part.t1}};
  for (const auto& [s, t] : corners) {
    const float cx = sprite.Width * (0.5f - s), cy = sprite.Height * (t - 0.5f);
    out.push_back({s, t, sprite.X + cx * c - cy * sn, sprite.Y + cx * sn + cy * c});
  }
}

// A text line as DrawString draws it: a quad per character, alpha-tested, no depth test.
void DrawTextLine(GLuint atlas, size_t characters, float x, float y, float size) {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, kGlyphAlphaThreshold);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, atlas);
  const float pitch = size / 2;
  const float cell = 1.0f / kAtlasCells;
  glBegin(GL_QUADS);
  for (size_t i = 0; i < characters; ++i) {
    const float left = x + pitch * static_cast<float>(i);
    const float u = cell * static_cast<float>(i % kAtlasCells);
    glTexCoord2f(u, 1);
    glVertex2f(left, y + size);
    glTexCoord2f(u + cell / 2, 1);
    glVertex2f(left + pitch, y + size);
    glTexCoord2f(u + cell / 2, 1 - cell);
    glVertex2f(left + pitch, y);
    glTexCoord2f(u, 1 - cell);
    glVertex2f(left, y);
  }
  glEnd();
  glPopAttrib();
}

void LookAtCamera(const TCamera& camera) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(camera.CameraX, camera.CameraY, camera.Height, camera.CameraX, camera.CameraY, 0, 0, 1,
            0);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr,
                 "usage: floor_frame PROGRAM_DIR MAP_FILE FRAMES WIDTH HEIGHT CAMERA_Y "
                 "[CAMERA_HEIGHT]\n");
    return 2;
  }
  const std::string programDir = std::string(argv[1]) + "/";
  const int frames = std::atoi(argv[3]);
  const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
  const float cameraY = std::strtof(argv[6], nullptr);
  FrameView view;
  view.Camera.CameraY = cameraY;
  if (argc == 8) view.Camera.Height = std::strtof(argv[7], nullptr);
  view.ViewWidth = width;
  view.ViewHeight = height;

  MapContents contents;
  if (const MapReport report = ReadMapFile(argv[2], contents); !report.ok()) {
    std::fprintf(stderr, "%s\n", report.message.c_str());
    return 1;
  }

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  int attributes[] = {GLX_RGBA,
                      GLX_DOUBLEBUFFER,
                      GLX_RED_SIZE,
                      8,
                      GLX_GREEN_SIZE,
                      8,
                      GLX_BLUE_SIZE,
                      8,
                      GLX_ALPHA_SIZE,
                      8,
                      GLX_DEPTH_SIZE,
                      24,
                      None};
  XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
  if (visual == nullptr) {
    std::fprintf(stderr, "no double-buffered RGBA visual with depth\n");
    return 1;
  }
  const Window root = RootWindow(display, visual->screen);
  XSetWindowAttributes windowAttributes{};
  windowAttributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  windowAttributes.event_mask = ExposureMask;
  const Window window =
      XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput,
                    visual->visual, CWColormap | CWEventMask, &windowAttributes);
  XMapWindow(display, window);
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == Expose) break;
  }
  GLXContext context = glXCreateContext(display, visual, nullptr, True);
  glXMakeCurrent(display, window, context);

  // The editor's initial state and projection.
  glClearColor(0, 0, 0, 1);
  glShadeModel(GL_SMOOTH);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(FieldOfViewDegrees(height), static_cast<double>(width) / height, kNearPlane,
                 kFarPlane);

  ilInit();
  const Texture sky = LoadTexture(programDir + kSkyImage);
  const GLuint atlas = MakeAtlas();
  Level level;
  T_XObject_System& sprites = level.SpriteSystem;
  sprites.AllocateRows();
  std::map<std::string, Texture> images;
  for (const TXObject& s : contents.sprites)
    if (images.find(s.FileName.str()) == images.end())
      images[s.FileName.str()] = LoadTexture(programDir + kSpriteFolder + s.FileName.str());
  std::vector<Texture> catalogue;  // by catalogue entry: every name of the map is one
  for (const auto& [name, texture] : images) {
    AddCatalogueEntry(sprites, name, TPoint2f{});
    catalogue.push_back(texture);
  }
  AddMapContents(contents, level);
  contents = {};

  const RowRange rows = VisibleRows(view);
  // The editor's sky starts at 0, last followed with the camera at 0, and the
  // camera stays put: the follow rule places it once.
  float skyY = 0;
  FollowCameraMove(skyY, 0, cameraY, kScrollNone);
  const WorldRect seen = VisibleWorldRect(view);
  // The text lines as the editor places them: scaled with the zoom, moved with the
  // view's lower left corner from where the default view has them.
  const float zoom = view.Camera.Height / kCameraHeight;
  const WorldRect defaultView = VisibleWorldRect(view.Camera, kViewPanelWidth, kViewPanelHeight);
  const float textSize = kTextSize * zoom;
  const float textLeft = float(kTextLeft * zoom + (seen.Left - defaultView.Left));
  const float countsY = float(cameraY + (seen.Bottom - defaultView.Bottom));
  const float cameraLineY = countsY - kCameraLineBelow * zoom;
  const int pickX = width / 2, pickRow = height - 1 - height / 2;  // the cursor's pixel
  std::vector<Vertex> quads;
  struct Run {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  std::vector<Run> runs;
  std::string countsLine, cameraLine;
  ModelViewMatrix camera;
  auto last = Clock::now();

  auto frame = [&] {
    const auto now = Clock::now();
    const float frameDelta = std::chrono::duration<float>(now - last).count();
    last = now;

    // The pick pass of the editor's start-up mode: its pixel cleared and read back.
    glScissor(pickX, pickRow, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LookAtCamera(view.Camera);
    glDisable(GL_SCISSOR_TEST);
    GLfloat depth = 1;
    GLubyte rgb[3] = {};
    glReadPixels(pickX, pickRow, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(pickX, pickRow, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LookAtCamera(view.Camera);
    SaveModelView(camera);  // the sky squares face the camera through it
    DrawSkyShadedBeyondStrip(camera, sky.name, Point3f(0, skyY, 0), seen);
    DrawLevelShape(seen, WorldPerPixel(view));
    glFlush();

    quads.clear();
    runs.clear();
    int32_t drawn = 0;
    sprites.ForEachInRows(rows, [&](int32_t i) {
      const TXObject& s = sprites.Items[i];
      const Texture& image = catalogue[s.CatalogueIndex];
      if (runs.empty() || runs.back().texture != image.name)
        runs.push_back({image.name, static_cast<GLint>(quads.size()), 0});
      AddQuad(quads, s, image.visible);
      runs.back().count += 4;
      ++drawn;
    });
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (!quads.empty()) {
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &quads[0].s);
      glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &quads[0].x);
      for (const Run& run : runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_QUADS, run.first, run.count);
      }
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      glDisableClientState(GL_VERTEX_ARRAY);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    UpdateSprites(sprites, rows, frameDelta);

    glColor3fv(kCountsColour);
    countsLine = std::to_string(drawn) + " / " + std::to_string(sprites.Count);
    DrawTextLine(atlas, countsLine.size(), textLeft, countsY, textSize);
    char camera[32];
    std::snprintf(camera, sizeof camera, "Camera.Y=%g", cameraY);
    cameraLine = camera;
    DrawTextLine(atlas, cameraLine.size(), textLeft, cameraLineY, textSize);
    glFinish();
    glXSwapBuffers(display, window);
  };

  frame();
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) frame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("sprites: %d\n", sprites.Count);
  std::printf("mean frame ms: %.3f\n", frames > 0 ? ms / frames : 0.0);

  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
