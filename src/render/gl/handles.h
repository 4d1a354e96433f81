// The frame round chosen sprites and its handles: a two-tone line round the
// frame, a filled square at each corner and one for the rotate handle, joined
// to the top edge by a line. Handles keep their size on screen at any zoom.
#pragma once

#include "render/frame_types.h"

struct ModelViewMatrix;

void DrawTransformHandles(const ModelViewMatrix& camera, const TransformHandles& handles);
