// The selection outline: a thin two-tone line around an object's drawn quad, over
// everything else, so it shows on dark and light images and through larger
// objects lying on top.
#pragma once

#include "render/frame_types.h"

struct ModelViewMatrix;

// Outlines only objects in the rows given, the rows the frame draws. The first
// selected object is always outlined; when more than a few hundred others are,
// they get a mark each and one frame around them all.
void DrawSelectionOutline(const ModelViewMatrix& camera, const Level& level,
                          const SelectionOutline& outline, const Preview& preview, RowRange rows);
