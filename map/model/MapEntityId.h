#pragma once
// MapEntityType and MapEntityId: the identity of everything placed on the world map, the key of
// every entity table.
//
// Guarantees:
//   - Two ids are equal exactly when both the 64-bit id and the type are equal.
//   - GetHashCode: v = Id + (Type << 60) in wrapping 64-bit arithmetic; the hash is the low
//     32 bits of v exclusive-or its high 32 bits. (5, MarchingArmy) hashes to 2^28 + 5.
//   - ToString: "[Id=42, Type=MarchingArmy]"; a type outside the enumeration shows its number.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vyk::quillon::map {

enum class MapEntityType : int32_t {
  PlayerBase = 0,
  MarchingArmy = 1,
  StationaryArmy = 2,
  Resource = 3,
  NeutralArmyCamp = 4,
  StaticTerrain = 5,
  TeleportPlacement = 6,
  RelicCity = 7,
};

// The enumerator name, or the number for a value outside the enumeration.
std::string ToString(MapEntityType pType);

struct MapEntityId {
  int64_t Id = 0;
  MapEntityType Type = MapEntityType::PlayerBase;

  constexpr MapEntityId() = default;
  constexpr MapEntityId(int64_t pId, MapEntityType pType) : Id(pId), Type(pType) {}

  friend constexpr bool operator==(const MapEntityId& a, const MapEntityId& b) {
    return a.Id == b.Id && a.Type == b.Type;
  }
  int32_t GetHashCode() const;
  std::string ToString() const;
};

}  // namespace vyk::quillon::map

template <>
struct std::hash<vyk::quillon::map::MapEntityId> {
  size_t operator()(const vyk::quillon::map::MapEntityId& pId) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(pId.GetHashCode()));
  }
};
