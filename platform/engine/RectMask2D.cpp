/*
 * Culls graphics by comparing axis-aligned world boxes: the mask's is computed once per pass, and
 * each graphic's is tested against it.
 */
#include "platform/engine/RectMask2D.h"

#include <algorithm>

#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

namespace {
struct Box {
  float xMin = 0;
  float yMin = 0;
  float xMax = 0;
  float yMax = 0;
};

bool WorldBox(const GameObject& pObject, Box& pBox) {
  const auto* rect = dynamic_cast<const RectTransform*>(pObject.transform());
  if (rect == nullptr) return false;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  pBox = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  // Rotation can make any corner the extreme one, so all four are measured; a turned rectangle's
  // box is larger than the rectangle itself.
  for (const Vector3& c : corners) {
    pBox.xMin = std::min(pBox.xMin, c.x);
    pBox.yMin = std::min(pBox.yMin, c.y);
    pBox.xMax = std::max(pBox.xMax, c.x);
    pBox.yMax = std::max(pBox.yMax, c.y);
  }
  return true;
}
}  // namespace

void RectMask2D::PerformClipping() {
  GameObject* object = gameObject();
  if (object == nullptr) return;
  Box mask;
  if (!WorldBox(*object, mask)) return;
  for (Graphic* graphic : object->GetComponentsInChildren<Graphic>(false)) {
    // Under nested masks a graphic answers to its nearest one alone, so an outer mask doesn't
    // overwrite that result.
    if (graphic->gameObject()->GetComponentInParent<RectMask2D>() != this) continue;
    Box box;
    if (!WorldBox(*graphic->gameObject(), box)) continue;
    const bool overlaps = box.xMin < mask.xMax && box.xMax > mask.xMin && box.yMin < mask.yMax && box.yMax > mask.yMin;
    graphic->SetCulled(!overlaps);
  }
}

}  // namespace vyk::engine
