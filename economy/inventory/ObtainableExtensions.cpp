/*
 * Answers two questions about an obtainable, how many the player owns and which package presents
 * it, and boxes a list of them into one shared value. Both look-ups take the caller's service
 * first, then ask the game container, and without either give a neutral result: 0 or an empty
 * package.
 */
#include "economy/inventory/ObtainableExtensions.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ObtainableDisplayPackage.h"
#include "data/core/PlayerHoldings.h"

namespace vyk::quillon {

int64_t ObtainableExtensions::GetObtainableAmount(const data::Obtainable& pObtainable, library::IDataCenter* pDataCenter) {
  // Keeps a resolved data centre alive until the return, since pDataCenter is only a raw pointer
  // to it.
  std::shared_ptr<library::IDataCenter> resolved;
  if (pDataCenter == nullptr) {
    resolved = library::GameContainer::Resolve<library::IDataCenter>();
    pDataCenter = resolved.get();
  }
  if (pDataCenter == nullptr) return 0;
  const auto inventory = pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  return inventory ? inventory->GetObtainableQuantity(pObtainable.Type, pObtainable.SubType) : 0;
}

const data::DisplayPackageData& ObtainableExtensions::GetDisplayPackage(const data::Obtainable& pObtainable,
                                                                        const IGameData* pGameData) {
  // Static because a reference is returned: the empty package must outlive the call.
  static const data::DisplayPackageData none;
  std::shared_ptr<IGameData> resolved;
  if (pGameData == nullptr) {
    resolved = library::GameContainer::Resolve<IGameData>();
    pGameData = resolved.get();
  }
  if (pGameData == nullptr) return none;
  return ObtainableDisplayPackage::Of(pObtainable, *pGameData);
}

library::Value ObtainableExtensions::ToValueList(const std::vector<data::Obtainable>& pList) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& entry : pList) list->push_back(library::Value::Box(entry));
  return library::Value(list);
}

}  // namespace vyk::quillon
