// The fixed drawing state of a new context and the view's perspective projection
// (InitialGlState and SetProjection, declared in render/render.h).
#pragma once

#include "render/render.h"
