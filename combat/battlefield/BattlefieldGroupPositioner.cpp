#include "combat/battlefield/BattlefieldGroupPositioner.h"

#include <stdexcept>

#include "platform/engine/Transform.h"

namespace vyk::quillon {

engine::Vector3 BattlefieldGroupPositioner::GetWorldPosition() const { return transform()->position(); }

HeroArmyPosition BattlefieldGroupPositioner::ParsePosition(const std::string& pText) {
  static constexpr const char* NAMES[] = {"Front", "Middle", "Rear", "Any"};
  for (int32_t i = 0; i < 4; ++i) {
    if (pText == NAMES[i] || pText == std::to_string(i)) return static_cast<HeroArmyPosition>(i);
  }
  throw std::invalid_argument("army position \"" + pText + "\" is not Front, Middle, Rear or Any");
}

}  // namespace vyk::quillon
