// The state every kind's drawer shares: objects are blended over the level
// without writing depth, each placed from the saved camera matrix.
#pragma once

#include <cstdint>

#include "render/gl/primitives.h"

// White, blending (source alpha / one minus source alpha) and texturing on, depth
// writes off.
void BeginBlendedObjects();

// Camera matrix back, blending off, depth writes on; texturing stays enabled.
void EndBlendedObjects(const ModelViewMatrix& camera);

// Loads the camera matrix. The pick draws end with it because the cursor readout
// unprojects through the current modelview.
void RestoreCameraMatrix(const ModelViewMatrix& camera);

// Loads the camera matrix and moves to (x, y, 0), turned by angleDegrees about Z.
void PlaceObject(const ModelViewMatrix& camera, float x, float y, float angleDegrees);
void PlaceObject(const ModelViewMatrix& camera, float x, float y);

// One textured quad blended at (x, y) turned by angleDegrees, w × h: the look of
// an object being placed, drawn on its own between BeginBlendedObjects and
// EndBlendedObjects.
void DrawBlendedQuad(const ModelViewMatrix& camera, float x, float y, float angleDegrees,
                     uint32_t texture, float w, float h);
