// The object being placed or carried, drawn blended at its own position (the
// editor has moved it under the cursor, where a click will put it), as its kind
// draws it (KindDraw<Record>::DrawPreview).
#pragma once

#include "render/frame_types.h"
#include "render/gl/kind_draws.h"

struct RenderState;

// Nothing when the preview holds no object.
void DrawPreview(const RenderState& render, const Preview& preview, const Level& level,
                 const LabelStyle& labels);
