// A range of the level drawn from straight above by the view's own drawers
// (DrawLevelRange, declared in render/render.h), for pictures of the level strip.
#pragma once

#include "render/render.h"
