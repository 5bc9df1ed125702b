/*
 * Formats fog values as text and blends two fogs component by component.
 */
#include "map/scenery/MapWeatherFxRingDefinition.h"

#include <fmt/format.h>

#include "core/MathEx.h"

namespace vyk::quillon::map {

std::string FogData::ToString() const {
  return fmt::format("[Near={}, Far={}, Color=RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})]", near, far, color.r, color.g,
                     color.b, color.a);
}

// At t = 0.25, near distances of 10 and 30 give 15; colour and far use the same t.
FogData FogData::Lerp(const FogData& a, const FogData& b, float t) {
  return {library::MathEx::Lerp(a.color, b.color, t), library::MathEx::Lerp(a.near, b.near, t),
          library::MathEx::Lerp(a.far, b.far, t)};
}

}  // namespace vyk::quillon::map
