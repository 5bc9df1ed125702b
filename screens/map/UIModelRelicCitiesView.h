#pragma once
// UIModelRelicCitiesView: fills a panel's list of relic cities a page at a time: first the cities
// the player's alliance owns, then the other active cities of the player's realm, nearest to the
// base first. Publishes under TargetKey of Target a dictionary with "loading", "cities" (one
// relic city display dictionary per listed city) and "totalCitiesOwned" (the count listed).
//
//   - View start: "loading" true, the limit one page (LimitPerDisplay), then the fill: the first
//     fill refreshes the alliance record and lists the owned cities (the limit grows to hold them
//     all); the realm's active cities the alliance does not own are taken once, nearest first.
//   - ShowMore: one more page; ignored while a fill runs. With OnlyAllianceOwned only the
//     alliance's cities are listed. MoreButton is hidden once everything is listed.
//   - A failed relic city request leaves the lists as they were; the fill goes on.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/views/UIModelView.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "map/armies/IRelicCityManager.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "player/ICalendarManager.h"

namespace vyk::quillon {

class AllianceManager;

class UIModelRelicCitiesView final : public engine::Cloneable<UIModelRelicCitiesView, UIModelView<UIModelContextBase>> {
 public:
  int32_t LimitPerDisplay = 8;
  engine::Ref<UIModelContextBase> Target;
  std::string TargetKey;
  bool OnlyAllianceOwned = false;
  engine::Ref<engine::GameObject> MoreButton;

  // Services; what is not set is resolved from the service container at view start.
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<IRelicCityManager> relicCityManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;

  UIModelRelicCitiesView() = default;
  // A copy starts with empty lists of its own (the template's settings and services are kept).
  UIModelRelicCitiesView(const UIModelRelicCitiesView& pOther);
  // A copy made with its panel publishes into the copied context and hides the copied control.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Target, pMap);
    engine::RemapToCopy(MoreButton, pMap);
  }

  void StartView(bool pInvokedFromStart) override;
  void ShowMore();
  void OnRePopulate();
  void RePopulate(const std::shared_ptr<IGameData>& pGameData, const std::shared_ptr<library::IDataCenter>& pDataCenter);

  bool IsPopulating() const { return populating; }
  int32_t CurrentLimit() const { return currentLimit; }
  const std::vector<RelicCityServerCityDataProto>& CombinedCities() const { return combinedCities; }

 private:
  engine::Routine Populate();
  library::Point2D BaseCell() const;
  void SortByDistance(std::vector<RelicCityId>& pIds, library::Point2D pBase) const;
  void Publish();

  std::vector<RelicCityServerCityDataProto> allianceCities;
  std::vector<RelicCityServerCityDataProto> combinedCities;
  std::optional<std::vector<RelicCityId>> activeCityIds;
  library::ValueListPtr citiesContext = std::make_shared<library::ValueList>();
  int32_t currentLimit = 0;
  bool checkedAlliance = false;
  bool populating = false;
  library::ValueDictionaryPtr context = std::make_shared<library::ValueDictionary>();
};

}  // namespace vyk::quillon
