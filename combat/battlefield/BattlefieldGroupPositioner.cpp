/*
 * Gives a start marker's position and preferred path tag, drops the marker onto the ground and
 * reads army positions from text.
 */
#include "combat/battlefield/BattlefieldGroupPositioner.h"

#include <stdexcept>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

engine::Vector3 BattlefieldGroupPositioner::GetWorldPosition() const { return transform()->position(); }

std::string BattlefieldGroupPositioner::GetPreferredPath() const {
  if (const BasicPath* path = ClosestPath.Get()) {
    const std::shared_ptr<TagReference>& tags = path->GetTags();
    return tags && tags->Count() > 0 ? (*tags)[0] : std::string();
  }
  return PreferredPath;
}

void BattlefieldGroupPositioner::SetToGroundPosition() {
  engine::RaycastHit hit;
  // Starting 5 above lets a marker sunk by less than that rise to the surface; downwards the ray
  // reaches 95 below the marker.
  if (engine::Physics::Raycast(transform()->position() + engine::Vector3::up() * 5.0f, engine::Vector3::down(), hit, 100.0f)) {
    transform()->SetPosition(hit.point);
  }
}

HeroArmyPosition BattlefieldGroupPositioner::ParsePosition(const std::string& pText) {
  static constexpr const char* NAMES[] = {"Front", "Middle", "Rear", "Any"};
  // The index is cast straight to the enumeration, so NAMES must keep its order: "Rear" and "2"
  // both give value 2.
  for (int32_t i = 0; i < 4; ++i) {
    if (pText == NAMES[i] || pText == std::to_string(i)) return static_cast<HeroArmyPosition>(i);
  }
  throw std::invalid_argument("army position \"" + pText + "\" is not Front, Middle, Rear or Any");
}

}  // namespace vyk::quillon
