#include "app/services/ItemListDataProvider.h"

namespace vyk::quillon {

ItemListDataProvider& ItemListDataProvider::Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                  std::shared_ptr<IGameData> pGameData) {
  if (!setUp) {
    dataCenter = std::move(pDataCenter);
    gameData = std::move(pGameData);
    setUp = true;
  }
  return *this;
}

void ItemListDataProvider::SetFormattedDisplayData(DisplayList pList) {
  _cachedData = std::move(pList);
  // A subscriber may tear its window (and this provider's last owner) down; the event's delivery
  // survives that.
  OnDisplayDataUpdated.Invoke();
}

}  // namespace vyk::quillon
