/*
 * Ties the construction carousel to one slot of one building. The constructor makes two functions,
 * one that finds the slot's current queue in the shared data and one that asks the manager to
 * start an order, and the progress queries and TryBuild go through them. The remaining methods
 * take the merchandise from the target's context data and work out costs, time and affordability
 * for a quantity, using the static helpers that the requirements panel also calls.
 */
#include "screens/economy/production/ManufacturingUIControl.h"

#include <cmath>

#include "core/SaturatingCast.h"
#include "app/services/IGameData.h"
#include "screens/base/RequirementsUI.h"
#include "core/SceneObjectExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/BoostableUtil.h"
#include "data/text/GameText.h"
#include "economy/production/ManufacturingUtil.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"

namespace vyk::quillon::manufacturing {

ManufacturingUIControl::ManufacturingUIControl(std::shared_ptr<IManufacturingManager> pManager,
                                               std::shared_ptr<library::IDataCenter> pDataCenter, int64_t pBuildingId,
                                               int32_t pSlotId)
    : dataCenter(std::move(pDataCenter)), buildingId(pBuildingId), slotId(pSlotId) {
  // Captures the member, since the parameter has already been moved from. Both functions hold
  // their own copies and not this object. The queue is looked up on each call, so newly published
  // data is seen; a missing data centre, container or data gives null, which reads as no
  // construction.
  ManufacturingRetrievalFunc = [center = dataCenter, pSlotId]() -> std::shared_ptr<IManufacturingData> {
    if (!center) return nullptr;
    auto stored = std::dynamic_pointer_cast<library::DataContainer<ManufacturingSharedData>>(
        center->FindContainer(ManufacturingSharedData::KEY));
    if (!stored || !stored->Data()) return nullptr;
    return ManufacturingUtil::GetManufacturingForBuildingAtSlot(pSlotId, *stored->Data());
  };
  // The merchandise argument is ignored: the manager identifies the order by building, index and
  // quantity. Without a manager the call does nothing.
  ManufacturingInvokationFunc = [manager = std::move(pManager), pBuildingId](const data::ManufacturingMerchandise&,
                                                                            int32_t pIndex, int32_t pQuantity,
                                                                            bool pInstant) {
    if (!manager) return;
    if (pInstant) {
      manager->StartInstantManufacturingForBuilding(pBuildingId, pIndex, pQuantity);
    } else {
      manager->StartManufacturingForBuilding(pBuildingId, pIndex, pQuantity);
    }
  };
}

bool ManufacturingUIControl::IsConstructionInProgress() const {
  return ManufacturingRetrievalFunc && ManufacturingRetrievalFunc() != nullptr;
}

library::Value ManufacturingUIControl::GetConstructionInstance() const {
  // The static makes the registration run once, on the first call, and before any record of the
  // queue is handed out from here.
  static const bool registered = (RegisterManufacturingDataMembers(), true);
  (void)registered;
  std::shared_ptr<const IManufacturingData> queue = ManufacturingRetrievalFunc ? ManufacturingRetrievalFunc() : nullptr;
  return library::Value::Record(std::move(queue));
}

const library::ElapsedTime* ManufacturingUIControl::GetConstructionTimeRemaining(UIModelContextBase*) const {
  // The returned pointer points into the queue, so the member keeps that queue alive. The pointer
  // is good only until the next call, which may release the queue it belongs to.
  lastQueue = ManufacturingRetrievalFunc ? ManufacturingRetrievalFunc() : nullptr;
  return lastQueue ? &lastQueue->RemainingTime() : nullptr;
}

// A null target gives null, so callers need to test only the result before they use the target.
std::shared_ptr<data::ManufacturingMerchandise> ManufacturingUIControl::MerchandiseOf(UIModelContextBase* pTarget) {
  return pTarget != nullptr ? pTarget->GetContextData().AsRecord<data::ManufacturingMerchandise>() : nullptr;
}

std::vector<data::Obtainable> ManufacturingUIControl::CostsFor(const data::ManufacturingMerchandise& pMerchandise,
                                                               int64_t pQuantity) {
  std::vector<data::Obtainable> costs;
  for (const auto& cost : pMerchandise.GetCostPerOrder()) costs.push_back(cost * static_cast<float>(pQuantity));
  return costs;
}

// The boosted duration replaces the plain one when a data centre is given, and a missing duration
// counts as 0. The total is rounded only after multiplying: at 2.5 seconds per order, 3 orders
// make 7.5 and give 8, while a single order gives 2, as halves go to the even number in the
// default rounding mode. Totals too large for the result are clamped by the cast.
int64_t ManufacturingUIControl::SecondsFor(const data::ManufacturingMerchandise& pMerchandise, int64_t pQuantity,
                                           library::IDataCenter* pDataCenter) {
  const std::shared_ptr<const data::BoostableFloat> perOrder = pMerchandise.CostInSecondsPerOrder;
  float seconds = perOrder ? perOrder->Value : 0.0F;
  if (perOrder && pDataCenter != nullptr) seconds = BoostableUtil::GetValue(perOrder, *pDataCenter);
  const float total = static_cast<float>(pQuantity) * seconds;
  return library::SaturatingCast<int64_t>(std::nearbyint(total));
}

std::optional<std::vector<data::Obtainable>> ManufacturingUIControl::GetCosts(UIModelContextBase* pTarget, bool pInstant,
                                                                              int32_t pQuantity) const {
  const auto merchandise = MerchandiseOf(pTarget);
  // No value means that the target has no merchandise, which differs from an empty list of costs.
  if (!merchandise) return std::nullopt;
  if (pInstant) return merchandise->GetPremiumCostForAmount(pQuantity);
  return CostsFor(*merchandise, pQuantity);
}

std::shared_ptr<const InventorySharedData> ManufacturingUIControl::Inventory() const {
  return dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
}

bool ManufacturingUIControl::DoesMeetRequirements(UIModelContextBase* pTarget, int32_t pQuantity) const {
  const auto merchandise = MerchandiseOf(pTarget);
  // A quantity of 0 is refused outright, because an order of nothing would otherwise count as
  // affordable.
  if (pQuantity == 0 || !merchandise) return false;
  const auto inventory = Inventory();
  return inventory && inventory->DoesPlayerHaveAtleast(CostsFor(*merchandise, pQuantity));
}

bool ManufacturingUIControl::CanConstructInstant(UIModelContextBase* pTarget, int32_t pQuantity) const {
  const auto merchandise = MerchandiseOf(pTarget);
  if (pQuantity == 0 || !merchandise) return false;
  const auto inventory = Inventory();
  // Tests the premium cost alone; the regular costs play no part in an instant order.
  return inventory && inventory->DoesPlayerHaveAtleast(merchandise->GetPremiumCostForAmount(pQuantity));
}

void ManufacturingUIControl::SetupRequirementUI(UIModelContextBase* pTarget, UIArray* pRequirementsArrayUI,
                                                int32_t pQuantity) {
  const auto merchandise = MerchandiseOf(pTarget);
  if (!merchandise || pRequirementsArrayUI == nullptr) return;
  const auto inventory = Inventory();
  auto* systems = UIModelContextBase::GameSystems();
  const auto gameData = systems != nullptr ? systems->GameData() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  // Fills one row per cost. Without game data the rows lack the display package's values but still
  // show their amounts.
  pRequirementsArrayUI->MapData<data::Obtainable, UIModelContextBase>(
      CostsFor(*merchandise, pQuantity), [&](UIModelContextBase* pRow, const data::Obtainable& pCost, int32_t) {
        if (pRow == nullptr) return;
        pRow->SetValuesOf(pCost);
        if (packages) pRow->SetValues(&packages->GetFromObtainable(pCost.Type, pCost.SubType));
        pRow->SetContextData(library::Value::Record(std::make_shared<data::Obtainable>(pCost)));
        // Written last, so the amounts compared with the inventory win over equal keys from the
        // cost or its display package.
        for (const auto& [key, value] : RequirementsUI::CostAmountValues(pCost, inventory.get())) pRow->SetValue(key, value);
      });
}

// True means that the order was passed on, not that the manager accepted it; affordability is not
// checked here.
bool ManufacturingUIControl::TryBuild(UIModelContextBase* pTarget, bool pInstant, int32_t pQuantity) {
  if (pTarget == nullptr) return false;
  // The index is on the target or on one of the contexts above it.
  int32_t index = 0;
  bool found = false;
  // Starts at the target itself, so the nearest context that holds an index wins. A context
  // without a game object ends the walk.
  for (UIModelContextBase* context = pTarget; context != nullptr && !found;) {
    found = context->SearchWithKey(MODEL_VIEW_KEY_MERCH_INDEX, index, true);
    context = context->gameObject() != nullptr
                  ? library::SceneObjectExtensions::GetComponentInParents<UIModelContextBase>(context->gameObject(), -1)
                  : nullptr;
  }
  if (!found) return false;
  if (!ManufacturingInvokationFunc) return false;
  const auto merchandise = MerchandiseOf(pTarget);
  // A target without merchandise still builds, with an empty one in its place, because the
  // function set by the constructor goes by the index.
  ManufacturingInvokationFunc(merchandise ? *merchandise : data::ManufacturingMerchandise{}, index, pQuantity, pInstant);
  return true;
}

void ManufacturingUIControl::SetupMainDisplay(UIModelContextBase* pTarget, int32_t pQuantity) {
  const auto merchandise = MerchandiseOf(pTarget);
  // Also covers a null target, which is used without a further check below.
  if (!merchandise) return;
  pTarget->SetValue(MODEL_VIEW_KEY_BUILDING_ID, library::Value(buildingId));
  pTarget->SetValue(MODEL_VIEW_KEY_SELECTED_QUANTITY, library::Value(pQuantity));
  pTarget->SetValue(MODEL_VIEW_KEY_SELECTED_TIME,
                    library::Value(GameText::GetTimeAmountStringFrom(SecondsFor(*merchandise, pQuantity, dataCenter.get()))));
  std::vector<std::shared_ptr<data::Obtainable>> premium;
  for (const auto& cost : merchandise->GetPremiumCostForAmount(pQuantity)) premium.push_back(std::make_shared<data::Obtainable>(cost));
  pTarget->SetValue(MODEL_VIEW_KEY_SELECTED_BUILD_NOW_COST,
                    library::Value(UIModelViewUtils::ToDisplayableType(premium, false, dataCenter.get(), nullptr)));
  const auto inventory = Inventory();
  // The flag is about the regular costs, not the premium cost written just above, and is false
  // while no inventory is published.
  pTarget->SetValue(MODEL_VIEW_KEY_AFFORABLE,
                    library::Value(inventory != nullptr && inventory->DoesPlayerHaveAtleast(CostsFor(*merchandise, pQuantity))));
}

}  // namespace vyk::quillon::manufacturing
