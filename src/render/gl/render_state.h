// What one Renderer keeps between its calls: every GL object it made and the state
// its passes share. Private to render; render's tests reach it through
// Renderer::State().
#pragma once

#include "render/gl/font.h"
#include "render/gl/level_images.h"
#include "render/gl/primitives.h"
#include "render/gl/textures.h"
#include "render/level_marks.h"

struct RenderState {
  ModelViewMatrix SavedModelView;  // the camera, saved by each pass after its look-at
  FontTable Fonts;
  TextureStore Textures;
  LevelImages Images;
  LevelMarks Marks;  // the level as far views draw it, built when it changes
};
