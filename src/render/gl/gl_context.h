// The fixed drawing state of a new context and the view's perspective projection
// (InitialGlState and SetProjection, declared in render/renderer.h).
#pragma once

#include "render/renderer.h"
