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
#include <unordered_map>
#include <vector>

#include "data/core/ObtainableProductionData.h"

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/TypeName.h"
#include "core/Value.h"

namespace vyk::quillon {

namespace data {
struct MercenaryData;
}  // namespace data

class InventorySharedData {
 public:
  static constexpr const char* KEY = "InventorySharedData";
  virtual ~InventorySharedData() = default;
  // Whether the player's quantity of the obtainable is above 0.
  virtual bool DoesPlayerHaveObtainable(int32_t pObtainableType, int32_t pSubType) const = 0;
  // The player's quantity of the obtainable.
  virtual int64_t GetObtainableQuantity(int32_t pObtainableType, int32_t pSubType) const = 0;

  // The queries below answer from the two above (or nothing) unless the record knows more; the
  // inventory service's record answers each from its entries.
  using TypeFilter = std::function<bool(int32_t)>;
  using PairFilter = std::function<bool(int32_t, int32_t)>;
  // Appends (type, sub type, quantity) for each entry of the type whose quantity is above 0.
  virtual void GetObtainablesForType(int32_t, std::vector<data::Obtainable>&) const {}
  virtual void GetObtainablesForType(int32_t, std::unordered_map<int32_t, int64_t>&) const {}
  virtual void GetAssignedObtainablesForType(int32_t, std::unordered_map<int32_t, int64_t>&) const {}
  // Appends a handle for each entry of the type that is not empty.
  virtual void GetVolatileObtainablesForType(int32_t, std::vector<VolatileObtainable>&) const {}
  // The handle of the entry (made empty first where the record keeps entries).
  virtual VolatileObtainable GetVolatileObtainable(int32_t, int32_t) { return VolatileObtainable::NIL(); }
  virtual int64_t GetAssignedObtainableQuantity(int32_t, int32_t) const { return 0; }
  virtual int64_t GetAllObtainableQuantity(int32_t) const { return 0; }
  virtual void GetAllObtainables(std::vector<data::Obtainable>&, const TypeFilter&, const PairFilter&) const {}
  // Owned quantity of its type and sub type at least its amount (signed 64-bit).
  virtual bool DoesPlayerHaveAtleast(const data::Obtainable& pObtainable) const {
    return GetObtainableQuantity(pObtainable.Type, pObtainable.SubType) >= pObtainable.Amount;
  }
  // Every (type, sub type) of the list covered by the sum of the list's amounts for it (an empty
  // list passes): two costs of 60 food need 120 food.
  virtual bool DoesPlayerHaveAtleast(const std::vector<data::Obtainable>& pObtainables) const {
    for (const auto& total : data::ObtainableExtensions::SumByType(pObtainables, false)) {
      if (!DoesPlayerHaveAtleast(total)) return false;
    }
    return true;
  }
  // The intel held for a mercenary: the quantity of (MercenaryIntel 3, the mercenary id).
  int64_t GetIntelForMerc(int32_t pMercenaryId) const { return GetObtainableQuantity(3, pMercenaryId); }
};
VYK_TYPE_NAME(InventorySharedData, "VYK.Quillon.InventorySharedData")

// The per-type data keys of the inventory and their change listeners: the inventory service
// publishes its record once more under the key of every obtainable type that changed.
struct InventoryUtil {
  using Callback = library::DataContainer<InventorySharedData>::Callback;
  // "InventorySharedData" followed by the type number in decimal ("InventorySharedData7"), made
  // once per type.
  static const std::string& GetDataKey(int32_t pType);
  // Listens to the inventory's notifications in which the type changed (the container under
  // GetDataKey(type), made when absent); the callback receives the whole inventory.
  static void RegisterForDataChange(int32_t pType, library::IDataCenter& pDataCenter, const Callback& pCallback);
  static void UnregisterForDataChange(int32_t pType, library::IDataCenter& pDataCenter, const Callback& pCallback);
};

// One gear piece the player owns.
class IGearData {
 public:
  virtual ~IGearData() = default;
  virtual int32_t GearId() const = 0;  // the gear table id
  virtual int64_t UniqueId() const = 0;
  virtual int32_t Level() const = 0;
  virtual int64_t OwnerId() const { return 0; }  // the mercenary it is assigned to, 0 for none
  virtual int64_t Experience() const { return 0; }
  // The piece as a dictionary, in this order: "uid", "id", "assignee", "level", "xp" (windows
  // write it into their model contexts, so these are model-context keys too).
  virtual library::ValueDictionaryPtr GetData() const {
    auto data = std::make_shared<library::ValueDictionary>();
    data->insert_or_assign("uid", library::Value(UniqueId()));
    data->insert_or_assign("id", library::Value(GearId()));
    data->insert_or_assign("assignee", library::Value(static_cast<int32_t>(OwnerId())));
    data->insert_or_assign("level", library::Value(Level()));
    data->insert_or_assign("xp", library::Value(Experience()));
    return data;
  }
};

class GearSharedData {
 public:
  // The record's data-centre key is the bare class name.
  static constexpr const char* KEY = "GearSharedData";
  virtual ~GearSharedData() = default;
  // The piece of that unique id, null when the player owns none.
  virtual std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const = 0;
  virtual bool HasGear(int64_t pUniqueId) const { return GetGear(pUniqueId) != nullptr; }
  // Appends the unique ids of the player's pieces of that gear table id; true when there is at
  // least one. A record that cannot list its pieces finds none.
  virtual bool GetInstancesOfGear(int32_t pDataId, std::vector<int64_t>& pInstancesUIDs) const {
    (void)pDataId;
    (void)pInstancesUIDs;
    return false;
  }
  // Whether at least one owned piece has that gear table id.
  virtual bool HasInstanceOfGear(int32_t pDataId) const {
    std::vector<int64_t> ignored;
    return GetInstancesOfGear(pDataId, ignored);
  }
  // Appends every owned piece (that the filter accepts), in the record's order.
  virtual void GetGears(std::vector<std::shared_ptr<const IGearData>>& pGearList,
                        const std::function<bool(const IGearData&)>& pGearFilter = nullptr) const {
    (void)pGearList;
    (void)pGearFilter;
  }
  // The mercenary table row of the piece's assignee; null when the piece has no assignee.
  virtual const data::MercenaryData* GetOwnerOfGear(int64_t pUniqueId) const {
    (void)pUniqueId;
    return nullptr;
  }
  // Whether the piece has an assignee.
  virtual bool IsGearEquipped(int64_t pUniqueId) const {
    const auto piece = GetGear(pUniqueId);
    return piece && piece->OwnerId() != 0;
  }
};
VYK_TYPE_NAME(GearSharedData, "VYK.Quillon.GearSharedData")

class IPlayerMercenary;
class IPlayerSquad;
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

  // --- the player's squads (none until the service has read them) ---
  virtual bool HasSquad(int32_t pSquadID) const {
    (void)pSquadID;
    return false;
  }
  // The squad of that id, null when the roster holds none.
  virtual std::shared_ptr<const IPlayerSquad> FindSquad(int32_t pSquadID) const {
    (void)pSquadID;
    return nullptr;
  }
  // Appends every squad in the roster's order.
  virtual void GetAllSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const { (void)pOutput; }
  // Appends the squads the mercenary is a member of, in the order it joined them.
  virtual void GetSquadsOfMerc(int32_t pMercID, std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const {
    (void)pMercID;
    (void)pOutput;
  }
  // The squad's index in the defensive order (0 the default defender), -1 for a squad that is
  // held but in no order; throws std::out_of_range for a squad that is not held.
  virtual int32_t GetSquadDefensivePriority(int32_t pSquadID) const {
    (void)pSquadID;
    return -1;
  }
};
VYK_TYPE_NAME(MercenarySharedData, "VYK.Quillon.MercenarySharedData")

}  // namespace vyk::quillon
