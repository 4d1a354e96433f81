// The immediate-mode primitives all level content is drawn with, and the camera
// matrix each pass saves for the object drawers.
#pragma once

#include <cstdint>

#include "level/vector_math.h"
#include "render/visible_part.h"

// A modelview matrix (column-major). Each pass saves the camera's right after its
// look-at (RenderState::SavedModelView); drawers reload it before placing every
// object.
struct ModelViewMatrix {
  double m[16] = {};
};

// Copies the current modelview matrix into saved.
void SaveModelView(ModelViewMatrix& saved);

// A camera-facing square of side 2·halfSize around position, its axes taken from
// the camera matrix; texture t runs downward (t = 0 on the upper edge).
void DrawBillboard(const ModelViewMatrix& camera, const TPoint3f& position, float halfSize);

// An axis-aligned quad centred on (x, y) in the current z = 0 plane, with whatever
// texture state is current; t = 1 on the -Y edge.
void DrawQuad(float x, float y, float w, float h);

// Binds texture, then draws the quad of DrawQuad with t = 0 on the -Y edge.
void DrawTexturedQuad(uint32_t texture, float x, float y, float w, float h);

// Many quads as one primitive, for drawers with hundreds of objects a frame: the
// driver's cost per glBegin/glEnd pair, not per vertex, is what a matrix load per
// object multiplies. AddTurnedQuad gives the quad of DrawTexturedQuad (t = 0 on its
// -Y edge), turned by angleDegrees about its centre and centred on (x, y), in the
// coordinates of the modelview loaded before BeginTurnedQuads; with a part, only
// that part of it, textured as the whole quad would be there. Between Begin and
// End only colours may change; bind textures outside.
void BeginTurnedQuads();
void AddTurnedQuad(float x, float y, float angleDegrees, float w, float h,
                   const TexturePart& part = {});
void EndTurnedQuads();
