// Every kind's drawing (KindDraw<Record>, render/gl/kind_draw.h), one include
// per kind. The passes, the level range, the outlines, the preview and the far
// view walk the kinds' list (level/record_kinds.h, which also gives the drawing
// order) and find each kind's drawing here.
#pragma once

#include <type_traits>

#include "render/gl/generator_draw.h"
#include "render/gl/gun_draw.h"
#include "render/gl/kind_draw.h"
#include "render/gl/sprite_draw.h"

namespace kind_draw_detail {
template <class... Records>
struct AllDrawn : std::bool_constant<(requires {
  &KindDraw<Records>::Draw; } && ...)> {};
}  // namespace kind_draw_detail

static_assert(LevelRecordKinds::Apply<kind_draw_detail::AllDrawn>::value,
              "each kind of the list needs its KindDraw, included above");
