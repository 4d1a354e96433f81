/*
 * Visits the preview's variant so that the held record's type picks the drawer and the system it
 * gets.
 */
#include "render/gl/preview.h"

#include <type_traits>
#include <variant>

void DrawPreview(const RenderState& render, const Preview& preview, const Level& level,
                 const LabelStyle& labels) {
  std::visit(
      [&]<class Record>(const Record& object) {
        // Decided at compile time, so KindDraw is never instantiated for the empty alternative.
        if constexpr (!std::is_same_v<Record, std::monostate>)
          KindDraw<Record>::DrawPreview(render, object, KindSystem<Record>(level), labels);
      },
      preview.object);
}
