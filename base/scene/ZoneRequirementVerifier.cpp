#include "base/scene/ZoneRequirementVerifier.h"

#include "data/core/RequirementVerifier.h"

namespace vyk::quillon::zones {

namespace {
using BaseCallback = library::DataContainer<PlayerBaseSharedData>::Callback;
using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;
using TechCallback = library::DataContainer<TechSharedData>::Callback;

template <class T>
std::vector<T> Present(const std::optional<std::vector<std::optional<T>>>& pList) {
  std::vector<T> out;
  if (pList) {
    for (const auto& entry : *pList) out.push_back(entry.value_or(T{}));
  }
  return out;
}

template <class T>
bool Ready(const std::shared_ptr<library::DataContainer<T>>& pContainer) {
  return pContainer && pContainer->IsInitialized() && pContainer->Data();
}
}  // namespace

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

void RequirementVerifier::Raise(TriggerMask pTrigger) {
  if ((static_cast<int32_t>(Mask) & static_cast<int32_t>(pTrigger)) != 0) StateChange.Invoke(*this, pTrigger);
}

void RequirementVerifier::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) { Raise(TriggerMask::Buildings); }
void RequirementVerifier::OnInventoryChanged(const std::shared_ptr<InventorySharedData>&) { Raise(TriggerMask::Resources); }
void RequirementVerifier::OnTechChanged(const std::shared_ptr<TechSharedData>&) { Raise(TriggerMask::Tech); }

bool RequirementVerifier::IsRequirementMet(const data::requirement::Building& pBuilding) const {
  return Ready(playerBaseDataContainer) && playerBaseDataContainer->Data()->IsRequirementMet(pBuilding);
}

bool RequirementVerifier::IsRequirementMet(const data::requirement::Resource& pResource) const {
  return Ready(inventoryDataContainer) &&
         inventoryDataContainer->Data()->DoesPlayerHaveAtleast(
             data::Obtainable{quillon::RequirementVerifier::RESOURCE_OBTAINABLE_TYPE, pResource.ResourceType, pResource.Amount});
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

bool RequirementVerifier::AreRequirementsMet(const std::vector<data::requirement::Resource>& pResources) const {
  if (!Ready(inventoryDataContainer)) return false;
  return inventoryDataContainer->Data()->DoesPlayerHaveAtleast(quillon::RequirementVerifier::MergeResources(pResources));
}

bool RequirementVerifier::IsUpgradeRequirementMet(const data::UpgradeRequirement& pRequirement) const {
  const bool buildings = AreRequirementsMet(pRequirement.Buildings.value_or(std::vector<data::requirement::Building>{}));
  const bool resources = AreRequirementsMet(pRequirement.Resources.value_or(std::vector<data::requirement::Resource>{}));
  return buildings && resources;
}

bool RequirementVerifier::IsSlotZoneUnlockRequirementMet(const data::UnlockRequirement& pRequirement) const {
  const bool buildings = AreRequirementsMet(Present(pRequirement.Buildings));
  const bool resources = AreRequirementsMet(Present(pRequirement.Resources));
  const bool technologies = AreRequirementsMet(Present(pRequirement.Technologies));
  return buildings && resources && technologies;
}

}  // namespace vyk::quillon::zones
