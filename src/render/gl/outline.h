// The selection outline: a thin two-tone line around an object's drawn quad, over
// everything else, so it shows on dark and light images and through larger
// objects lying on top.
#pragma once

#include "render/render.h"

void DrawSelectionOutline(const Level& level, const SelectionOutline& outline,
                          const Preview& preview);
