/*
 * Answers whether requirements are met from the player's building, technology and inventory
 * records, and raises StateChange when one of them changes. Single checks on buildings and
 * technologies are passed to their record; resource, upgrade and zone checks copy what they need
 * into a Snapshot and let quillon::RequirementVerifier judge it. No outcome is cached, and
 * StateChange tells only which kind of record changed, so subscribers have to ask again. After
 * Dispose the containers are gone and every check answers false.
 */
#include "base/scene/ZoneRequirementVerifier.h"

#include <unordered_map>

#include "data/core/RequirementVerifier.h"

namespace vyk::quillon::zones {

namespace {
using BaseCallback = library::DataContainer<PlayerBaseSharedData>::Callback;
using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;
using TechCallback = library::DataContainer<TechSharedData>::Callback;

template <class T>
bool Ready(const std::shared_ptr<library::DataContainer<T>>& pContainer) {
  return pContainer && pContainer->IsInitialized() && pContainer->Data();
}

// The player's state as the requirement rule reads it, from the records as they are now; a
// record that has not arrived leaves its part out (and the rule answers "not met" for it).
struct Snapshot {
  // Pass null for a record the check does not need; Ready rejects it just like one that has not
  // arrived.
  Snapshot(const std::shared_ptr<library::DataContainer<PlayerBaseSharedData>>& pBase,
           const std::shared_ptr<library::DataContainer<TechSharedData>>& pTech,
           const std::shared_ptr<library::DataContainer<InventorySharedData>>& pInventory,
           const std::vector<std::optional<data::requirement::Resource>>& pResources,
           const std::vector<std::optional<data::requirement::Technology>>& pTechnologies = {}) {
    if (Ready(pBase)) {
      buildings = pBase->Data()->OwnedBuildings();
      state.buildings = &buildings;
    }
    if (Ready(pTech)) {
      for (const auto& technology : pTechnologies) {
        // An empty entry is looked up under the id that a default-built requirement has; resources
        // below do the same with their type.
        const int32_t id = technology ? technology->TechId : data::requirement::Technology{}.TechId;
        if (const auto researched = pTech->Data()->GetUserTech(id)) techLevels.insert_or_assign(id, researched->Level);
      }
      // Set even if no level was found, so that a technology without a level differs from a record
      // that has not arrived.
      state.techLevels = &techLevels;
    }
    if (Ready(pInventory)) {
      for (const auto& resource : pResources) {
        const int32_t type = resource ? resource->ResourceType : data::requirement::Resource{}.ResourceType;
        // A type listed twice keeps one entry, because the map holds what the player has, not what
        // is asked: two entries for type 2 give one quantity.
        resources.try_emplace(type, pInventory->Data()->GetObtainableQuantity(quillon::RequirementVerifier::RESOURCE_OBTAINABLE_TYPE, type));
      }
      state.resources = &resources;
    }
  }
  // state holds pointers to this object's own members, so a copy would point back into the
  // original and dangle once that is gone.
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  std::vector<quillon::RequirementVerifier::OwnedBuilding> buildings;
  std::unordered_map<int32_t, int32_t> techLevels;
  std::unordered_map<int32_t, int64_t> resources;
  quillon::RequirementVerifier::PlayerState state;
};

std::vector<std::optional<data::requirement::Resource>> Entries(const std::vector<data::requirement::Resource>& pList) {
  return {pList.begin(), pList.end()};
}
}  // namespace

// Without a data center no container is held, so the checks answer false and no change is
// reported.
RequirementVerifier::RequirementVerifier(const std::shared_ptr<library::IDataCenter>& pDataCenter, TriggerMask pMask) {
  if (pDataCenter) {
    techDataContainer = pDataCenter->GetDataContainer<TechSharedData>(TechSharedData::KEY);
    inventoryDataContainer = pDataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    playerBaseDataContainer = pDataCenter->GetDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    techDataContainer->SubscribeOnDataChanged(TechCallback::From(this, &RequirementVerifier::OnTechChanged));
    inventoryDataContainer->SubscribeOnDataChanged(InventoryCallback::From(this, &RequirementVerifier::OnInventoryChanged));
    playerBaseDataContainer->SubscribeOnDataChanged(BaseCallback::From(this, &RequirementVerifier::OnPlayerBaseChanged));
  }
  Mask = pMask;
}

RequirementVerifier::~RequirementVerifier() { Dispose(); }

// May run more than once, as the destructor repeats an explicit call; the emptied containers make
// the later run skip the unsubscribing. Clearing StateChange drops its subscribers, so they need
// not unsubscribe themselves.
void RequirementVerifier::Dispose() {
  if (techDataContainer) techDataContainer->UnsubscribeOnDataChanged(TechCallback::From(this, &RequirementVerifier::OnTechChanged));
  if (inventoryDataContainer) {
    inventoryDataContainer->UnsubscribeOnDataChanged(InventoryCallback::From(this, &RequirementVerifier::OnInventoryChanged));
  }
  if (playerBaseDataContainer) {
    playerBaseDataContainer->UnsubscribeOnDataChanged(BaseCallback::From(this, &RequirementVerifier::OnPlayerBaseChanged));
  }
  techDataContainer.reset();
  inventoryDataContainer.reset();
  playerBaseDataContainer.reset();
  StateChange.Clear();
}

// Mask and trigger are compared as bits: a mask of 5 lets triggers 1 and 4 through and drops 2.
void RequirementVerifier::Raise(TriggerMask pTrigger) {
  if ((static_cast<int32_t>(Mask) & static_cast<int32_t>(pTrigger)) != 0) StateChange.Invoke(*this, pTrigger);
}

void RequirementVerifier::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) { Raise(TriggerMask::Buildings); }
void RequirementVerifier::OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { Raise(TriggerMask::Resources); }
void RequirementVerifier::OnTechChanged(const std::shared_ptr<TechSharedData>&) { Raise(TriggerMask::Tech); }

bool RequirementVerifier::IsRequirementMet(const data::requirement::Building& pBuilding) const {
  return Ready(playerBaseDataContainer) && playerBaseDataContainer->Data()->IsRequirementMet(pBuilding);
}

// The snapshot can be built before the Ready test because it accepts a container that is null or
// not ready; the answer is then false.
bool RequirementVerifier::IsRequirementMet(const data::requirement::Resource& pResource) const {
  const Snapshot now(nullptr, nullptr, inventoryDataContainer, {pResource});
  return Ready(inventoryDataContainer) && quillon::RequirementVerifier::IsMet(pResource, now.state);
}

bool RequirementVerifier::IsRequirementMet(const data::requirement::Technology& pTech) const {
  return Ready(techDataContainer) && techDataContainer->Data()->IsRequirementMet(pTech);
}

bool RequirementVerifier::AreRequirementsMet(const std::vector<data::requirement::Building>& pBuildings) const {
  return Ready(playerBaseDataContainer) && playerBaseDataContainer->Data()->AreRequirementsMet(pBuildings);
}

bool RequirementVerifier::AreRequirementsMet(const std::vector<data::requirement::Technology>& pTech) const {
  return Ready(techDataContainer) && techDataContainer->Data()->AreRequirementsMet(pTech);
}

// While the inventory is not ready, even an empty list answers false.
bool RequirementVerifier::AreRequirementsMet(const std::vector<data::requirement::Resource>& pResources) const {
  const Snapshot now(nullptr, nullptr, inventoryDataContainer, Entries(pResources));
  return Ready(inventoryDataContainer) && quillon::RequirementVerifier::AreMet(std::optional(pResources), now.state);
}

// A bundle waits for every record its lists read, even for empty lists; then the one rule judges it.
bool RequirementVerifier::IsUpgradeRequirementMet(const data::UpgradeRequirement& pRequirement) const {
  if (!Ready(playerBaseDataContainer) || !Ready(inventoryDataContainer)) return false;
  // Technology is passed as null because the test above does not wait for it; state then carries
  // no tech levels.
  const Snapshot now(playerBaseDataContainer, nullptr, inventoryDataContainer,
                     Entries(pRequirement.Resources.value_or(std::vector<data::requirement::Resource>{})));
  return quillon::RequirementVerifier::IsMet(pRequirement, now.state);
}

bool RequirementVerifier::IsSlotZoneUnlockRequirementMet(const data::UnlockRequirement& pRequirement) const {
  if (!Ready(playerBaseDataContainer) || !Ready(inventoryDataContainer) || !Ready(techDataContainer)) return false;
  // These lists already hold optional entries, so Entries is not needed. A missing list becomes an
  // empty one: its map stays empty, but state still points to it because all three records are
  // ready.
  const Snapshot now(playerBaseDataContainer, techDataContainer, inventoryDataContainer,
                     pRequirement.Resources.value_or(std::vector<std::optional<data::requirement::Resource>>{}),
                     pRequirement.Technologies.value_or(std::vector<std::optional<data::requirement::Technology>>{}));
  return quillon::RequirementVerifier::IsMet(pRequirement, now.state);
}

}  // namespace vyk::quillon::zones
