#pragma once
// The least of the player's published holdings that the game data rules read: the inventory
// record (InventorySharedData), the gear record (GearSharedData) with the gear pieces it
// hands out (IGearData) and the mercenary record (MercenarySharedData). The inventory and gear services derive their shared-data records from
// these and publish them in the data centre under their KEYs; tests publish their own.
//
// Main thread only (shared-data records).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/TypeName.h"
#include "core/Value.h"

namespace vyk::quillon {

class InventorySharedData {
 public:
  static constexpr const char* KEY = "InventorySharedData";
  virtual ~InventorySharedData() = default;
  // Whether the player's quantity of the obtainable is above 0.
  virtual bool DoesPlayerHaveObtainable(int32_t pObtainableType, int32_t pSubType) const = 0;
  // The player's quantity of the obtainable.
  virtual int64_t GetObtainableQuantity(int32_t pObtainableType, int32_t pSubType) const = 0;
};
VYK_TYPE_NAME(InventorySharedData, "VYK.Quillon.InventorySharedData")

// One gear piece the player owns.
class IGearData {
 public:
  virtual ~IGearData() = default;
  virtual int32_t GearId() const = 0;  // the gear table id
  virtual int64_t UniqueId() const = 0;
  virtual int32_t Level() const = 0;
  virtual int64_t OwnerId() const { return 0; }  // the mercenary it is assigned to, 0 for none
  virtual int64_t Experience() const { return 0; }
  // The piece as a display dictionary: "UniqueId", "GearId", "OwnerId", "Level", "Experience".
  virtual library::ValueDictionaryPtr GetData() const {
    auto data = std::make_shared<library::ValueDictionary>();
    data->insert_or_assign("UniqueId", library::Value(UniqueId()));
    data->insert_or_assign("GearId", library::Value(GearId()));
    data->insert_or_assign("OwnerId", library::Value(OwnerId()));
    data->insert_or_assign("Level", library::Value(Level()));
    data->insert_or_assign("Experience", library::Value(Experience()));
    return data;
  }
};

class GearSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.GearSharedData";
  virtual ~GearSharedData() = default;
  // The piece of that unique id, null when the player owns none.
  virtual std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const = 0;
  virtual bool HasGear(int64_t pUniqueId) const { return GetGear(pUniqueId) != nullptr; }
};
VYK_TYPE_NAME(GearSharedData, "VYK.Quillon.GearSharedData")

class IPlayerMercenary;
}  // namespace vyk::quillon
namespace vyk::library {
class IDataCenter;
}  // namespace vyk::library
namespace vyk::quillon {

// The player's mercenary roster (the mercenary service's published record, under KEY): the
// mercenaries the player holds by id, in the order they were first stored. None of the list
// operations clears its output. A mercenary's display filter decides whether it is owned
// ("Standard") or defensive ("Turret"); any other filter is neither.
class MercenarySharedData {
 public:
  static constexpr const char* KEY = "HeroSharedData";
  virtual ~MercenarySharedData() = default;
  virtual bool HasMercenary(int32_t pMercenaryId) const = 0;
  // The player's mercenary of that id, null when the player holds none.
  virtual std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pMercenaryId) const = 0;
  // Whether the player has gathered what rescuing that mercenary needs (read from the data
  // centre's records); false for a held mercenary.
  virtual bool IsMercenaryReadyToRescue(int32_t pMercenaryId, library::IDataCenter* pDataCenter) const = 0;
  // Appends the held mercenaries whose display filter is "Standard" (and that the filter accepts).
  virtual void GetOwnedMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                                   const std::function<bool(const IPlayerMercenary&)>& pFilter = nullptr) const {
    (void)pOutput;
    (void)pFilter;
  }
  virtual void GetOwnedMercenaryIDs(std::vector<int32_t>& pOutput) const { (void)pOutput; }
  // Appends the held mercenaries whose display filter is "Turret".
  virtual void GetDefensiveMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput) const {
    (void)pOutput;
  }
  // The first held mercenary with that gear in a slot, null when none.
  virtual std::shared_ptr<const IPlayerMercenary> FindMercWithEquipped(int64_t pGearUniqueId) const {
    (void)pGearUniqueId;
    return nullptr;
  }
  // True when the mercenary is not held or not Idle.
  virtual bool IsMercBusy(int32_t pMercID) const { return !HasMercenary(pMercID); }
};
VYK_TYPE_NAME(MercenarySharedData, "VYK.Quillon.MercenarySharedData")

}  // namespace vyk::quillon
