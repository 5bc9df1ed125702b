/*
 * Gives entity types and ids a readable text form and folds an id with its type into the 32-bit
 * value that std::hash uses for table look-ups.
 */
#include "map/model/MapEntityId.h"

#include <fmt/format.h>

namespace vyk::quillon::map {

std::string ToString(MapEntityType pType) {
  switch (pType) {
    case MapEntityType::PlayerBase: return "PlayerBase";
    case MapEntityType::MarchingArmy: return "MarchingArmy";
    case MapEntityType::StationaryArmy: return "StationaryArmy";
    case MapEntityType::Resource: return "Resource";
    case MapEntityType::NeutralArmyCamp: return "NeutralArmyCamp";
    case MapEntityType::StaticTerrain: return "StaticTerrain";
    case MapEntityType::TeleportPlacement: return "TeleportPlacement";
    case MapEntityType::RelicCity: return "RelicCity";
  }
  // Reached only by a value without an enumerator: 9 gives "9".
  return std::to_string(static_cast<int32_t>(pType));
}

int32_t MapEntityId::GetHashCode() const {
  const uint64_t type = static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int32_t>(Type)));
  // Types 0 to 7 land in the top bits, so equal numbers of different types hash apart: (5,
  // Resource) gives 0x30000000 ^ 5 = 0x30000005.
  const uint64_t v = static_cast<uint64_t>(Id) + (type << 60);
  return static_cast<int32_t>(static_cast<uint32_t>(v) ^ static_cast<uint32_t>(v >> 32));
}

// The map:: prefix is needed, as the member ToString hides the free function here.
std::string MapEntityId::ToString() const { return fmt::format("[Id={}, Type={}]", Id, map::ToString(Type)); }

}  // namespace vyk::quillon::map
