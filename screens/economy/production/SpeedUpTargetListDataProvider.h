#pragma once
// SpeedUpTargetListDataProvider: the entries of the speed-up window's carousel, one per running
// timer of one kind, rebuilt whenever that kind's shared record changes.
//
//   - Setup(dataCenter, gameData, type) keeps the type unless it is None, then subscribes to the
//     record of the type (all four for None) and builds the list; a None type never fills it.
//   - Manufacturing: one entry per queue, in table order ("UniqueID" the made obtainable's
//     subtype, "IsSingleInstanceCarousel" when fewer than two queues run).
//   - Building: one entry for the upgrade that ends first ("UniqueID" the building's 64-bit
//     unique id; "CurrentLevel" and "NextLevel" only when the building's level has a row).
//   - Research: one entry for the research that ends first ("UniqueID" the tech id; its
//     countdown's total is the next level's duration; "CurrentLevel" an empty level row at
//     level 0). A research whose technology has no row is logged and gets no entry.
//   - March: the entries of the army layer's IMarchSpeedUpTargets (resolved from the game
//     container); without one, marches build an empty list.
//   - Purge unsubscribes (player base, research, manufacturing, march).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include <functional>

#include "app/services/IWindowUIStack.h"
#include "core/DataContainer.h"
#include "data/core/TechSharedData.h"
#include "economy/production/IMarchSpeedUpTargets.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "app/services/ItemListDataProvider.h"
#include "economy/production/ManufacturingSharedData.h"
#include "logic/actions/BaseWindowUIData.h"

class SpeedUpTargetListDataProvider : public vyk::quillon::ItemListDataProvider {
 public:
  using SpeedUpTargetTypes = vyk::quillon::SpeedUpsCarouselUIData::SpeedUpTargetTypes;

  static constexpr const char* BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE = "DefaultState";
  static constexpr const char* BUTTON_MODEL_VIEW_DISABLED_STATE_VALUE = "DisabledState";
  static constexpr const char* MODEL_CONTEXT_KEY_REQUIREMENT_TEXT = "RequirementText";
  static constexpr const char* MODEL_CONTEXT_KEY_TIME_REMAINING = "TimeRemaining";
  static constexpr const char* QUEUE_BUSY_UPGRADING_DISPLAY_PACKAGE_NAME = "QueueBusyUpgrading";
  static constexpr const char* QUEUE_BUSY_DEMOLISHING_DISPLAY_PACKAGE_NAME = "QueueBusyDemolishing";
  static constexpr const char* QUEUE_BUSY_UNLOCKING_DISPLAY_PACKAGE_NAME = "QueueBusyUnlocking";
  static constexpr const char* QUEUE_BUSY_TYPE = "QueueBusyType";
  static constexpr const char* QUEUE_ITEM_ID = "UniqueID";
  // A building entry's level (32-bit), beside the building's display values.
  static constexpr const char* BUILDING_LEVEL_KEY = "BuildingLevel";

  SpeedUpTargetListDataProvider();
  ~SpeedUpTargetListDataProvider() override;

  std::string DataType() const override { return "SpeedUpTargets"; }
  SpeedUpTargetListDataProvider& Setup(std::shared_ptr<vyk::library::IDataCenter> pDataCenter,
                                       std::shared_ptr<vyk::quillon::IGameData> pGameData, SpeedUpTargetTypes pTargetType);
  ItemListDataProvider& Setup(std::shared_ptr<vyk::library::IDataCenter> pDataCenter,
                              std::shared_ptr<vyk::quillon::IGameData> pGameData) override;
  void Purge() override;

  SpeedUpTargetTypes SpeedUpType = SpeedUpTargetTypes::None;
  // The march entries' source; resolved from the game container at set-up when unset.
  std::shared_ptr<vyk::quillon::manufacturing::IMarchSpeedUpTargets> MarchTargets;

 private:
  void BuildContextList();
  void PrepareManufaturingInProgress(DisplayList& pList) const;
  void PrepareConstructionsInProgress(DisplayList& pList) const;
  void PrepareResearchInProgress(DisplayList& pList) const;
  void OnTechChanged(const std::shared_ptr<vyk::quillon::TechSharedData>&);
  void OnManufacturingChanged(const std::shared_ptr<vyk::quillon::manufacturing::ManufacturingSharedData>&);
  void OnPlayerBaseChanged(const std::shared_ptr<vyk::quillon::PlayerBaseSharedData>&);

  bool subscribed = false;
  vyk::library::DataContainer<vyk::quillon::manufacturing::ManufacturingSharedData>::Callback manufacturingListener;
  vyk::library::DataContainer<vyk::quillon::PlayerBaseSharedData>::Callback playerBaseListener;
  vyk::library::DataContainer<vyk::quillon::TechSharedData>::Callback techListener;
  std::function<void()> unsubscribeMarches;
};
