#pragma once
// ItemListDataProvider: the base of the providers behind item lists and carousels: the data
// centre and game data (kept from the first Setup only), the cached list of display entries
// (setting it raises DisplayDataUpdated for every subscriber, such as the carousels showing
// the list, then calls the owner's OnDisplayDataUpdated once) and the construction controls a
// carousel hands to its items.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "core/Value.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class IGameData;
class IConstructionUIControl;

class ItemListDataProvider {
 public:
  using DisplayList = std::vector<library::ValueDictionaryPtr>;

  virtual ~ItemListDataProvider() = default;

  virtual std::string DataType() const = 0;
  // Keeps the services of the first call; later calls keep them too.
  virtual ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                      std::shared_ptr<IGameData> pGameData);
  virtual void Purge() {}

  const DisplayList& FormattedDisplayData() const { return cachedList; }
  void SetFormattedDisplayData(DisplayList pList);
  std::function<void()> OnDisplayDataUpdated;
  engine::UIEvent<> DisplayDataUpdated;

  std::shared_ptr<IConstructionUIControl> ConstructionControls;

 protected:
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;

 private:
  bool setUp = false;
  DisplayList cachedList;
};

}  // namespace vyk::quillon
