#pragma once
// ResourceType: the player's resources, by the numbers the data and the server use.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vyk::quillon {

enum class ResourceType : int32_t {
  Food = 0,
  Energy = 1,
  Metal = 2,
  Oil = 3,
  Coin = 4,
  Gold = 5,
  Scrap = 6,
  CommanderSkillPoints = 7,
  ShardCore = 8,
};

// The member of exactly that name (case-sensitive), or none.
inline std::optional<ResourceType> ResourceTypeFromName(std::string_view pName) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "Food", "Energy", "Metal", "Oil", "Coin", "Gold", "Scrap", "CommanderSkillPoints", "ShardCore"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == pName) return static_cast<ResourceType>(i);
  }
  return std::nullopt;
}

}  // namespace vyk::quillon
