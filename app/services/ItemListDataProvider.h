#pragma once
// ItemListDataProvider: the base of the providers behind item lists and carousels: the data
// centre and game data (kept from the first Setup only), the cached list of display entries
// (setting it raises OnDisplayDataUpdated for every subscriber, such as the carousels and the
// windows showing the list), the sorts the provider offers to a sort control (none in the base)
// and the construction controls a carousel hands to its items.
//
//   - IsSetup turns true at the first Setup and stays true; a provider is set up once.
//   - A listener removed while the list is being announced is not called again in that
//     announcement; the window that owns a provider may tear itself down from its listener.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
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
  // A sort of the list a window is about to show: returns the list to show (a new one, or the
  // one it was given).
  using SortFunction = std::function<DisplayList(DisplayList)>;
  // Named sorts in display order; the names are text ids.
  using SortOptionList = std::vector<std::pair<std::string, SortFunction>>;

  // Display keys shared by the providers.
  static constexpr const char* MODEL_VIEW_KEYS_INVENTORY_COUNT = "InventoryCount";
  static constexpr const char* MODEL_VIEW_KEYS_PLAYER_HAS_AMOUNT = "PlayerHasAmount";
  static constexpr const char* MODEL_VIEW_KEYS_VOLATILE_OBTAINABLE = "VolatileObtainable";
  static constexpr const char* MODEL_VIEW_KEYS_MAX_QUANTITY = "MaxQuantity";
  static constexpr const char* MODEL_VIEW_KEYS_LEVEL = "Level";

  virtual ~ItemListDataProvider() = default;

  virtual std::string DataType() const = 0;
  // The provider's class name, which windows use as the name of its layout state; empty for a
  // provider that names none.
  virtual std::string ClassName() const { return {}; }
  // The sorts offered to the window's sort control; null (no control) in the base.
  virtual std::shared_ptr<SortOptionList> SortOptions() const { return nullptr; }
  // Keeps the services of the first call; later calls keep them too.
  virtual ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                                      std::shared_ptr<IGameData> pGameData);
  virtual void Purge() {}

  const DisplayList& FormattedDisplayData() const { return _cachedData; }
  const DisplayList& cachedData() const { return _cachedData; }
  void SetFormattedDisplayData(DisplayList pList);
  bool IsSetup() const { return setUp; }
  engine::UIEvent<> OnDisplayDataUpdated;

  // Given by the construction carousel's providers, null in every other list.
  std::shared_ptr<IConstructionUIControl> constructionControls;
  const std::shared_ptr<IConstructionUIControl>& ConstructionControls() const { return constructionControls; }

 protected:
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;

 private:
  bool setUp = false;
  DisplayList _cachedData;
};

}  // namespace vyk::quillon
