// The level's objects drawn from far away: one untextured quad per group of
// raster cells (render/level_marks.h) a device pixel or more in size, in the mean
// colour of the sprites there, with the other kinds over them in the drawing
// order, each in its kind's mark colour (KindDraw<Record>::MarkColourIn). What
// the picture costs follows the view's pixels.
#pragma once

#include <cstdint>

#include "level/level.h"
#include "render/frame_types.h"
#include "render/level_marks.h"

struct RenderState;

// The sky as far views show it: its squares are a pixel or less each, so the
// image's mean colour in the sky's grey, darker beyond the strip, as near views
// draw it.
void DrawFarSky(const RenderState& render, const FrameView& view);

// Draws the marks of the rows given (of the kinds the view shows), building the raster again first
// when the level or its revision changed since it was built; returns the objects of each kind
// counted drawn in those rows, as KindDraw<Record>::Draw returns those it drew.
KindCounts DrawLevelMarks(RenderState& render, const FrameView& view, const Level& level,
                          RowRange rows);
