#pragma once
// Fixtures of the production and boost tests: fakes of the services the managers stand on (the
// server clock, the objectives, the player base, the player document) and a game data service
// with one manufacturing building.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/IPlayerBaseManager.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/startup/IServerTimeManager.h"
#include "player/IPlayerDocumentManager.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::economytest {

// The server clock at a fixed epoch millisecond that a test moves by hand.
class FakeServerTime final : public servertime::IServerTimeManager {
 public:
  // Subscriptions are dropped, so moving nowMs tells nobody; code under test sees the new time
  // when it next asks for it.
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(nowMs)); }
  int64_t GetCurrentServerEpochTime() const override { return nowMs; }
  // The server epoch is taken over unchanged as client time, which agrees with the zero difference
  // reported below. Changing one without the other would make the fake contradict itself.
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return std::chrono::milliseconds(0); }
  int64_t nowMs = 1'700'000'000'000;
};

// Records every event with the Target and Cost its step held while it was raised.
class FakeObjectives final : public IObjectiveManager {
 public:
  // Holds the values as read at the moment of the event. The context can be cleared again once the
  // event has been raised, so looking at it afterwards would be too late.
  struct Raised {
    std::string name;
    int64_t progress;
    library::Value target;
    library::Value cost;
    // The context's Name and Value.
    library::Value contextName;
    library::Value value;
  };
  // Hands out the same context that EvaluateEvent reads, so whatever the code under test sets here
  // before raising an event ends up in the record.
  SimFluidContext& FluidContext() override { return context; }
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override {
    raised.push_back({pEventName, pProgress, context.Get(SimFluidContext::Key::Target),
                      context.Get(SimFluidContext::Key::Cost), context.Get(SimFluidContext::Key::Name),
                      context.Get(SimFluidContext::Key::Value)});
  }
  SimFluidContext context;
  std::vector<Raised> raised;
};

class FakeBuilding final : public IPlayerBaseBuilding {
 public:
  FakeBuilding(int32_t pType, int32_t pLevel, int64_t pUniqueId, int32_t pSlot)
      : type(pType), level(pLevel), uniqueId(pUniqueId), slot(pSlot) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return uniqueId; }
  int32_t SlotId() const override { return slot; }
  float UpgradeTimestamp() const override { return upgradeEnd; }
  float DemolitionTimestamp() const override { return demolitionEnd; }
  // Both times start at -1 and are not constructor arguments; a test that needs an upgrade or a
  // demolition sets them on the object.
  float upgradeEnd = -1.0F;
  float demolitionEnd = -1.0F;
  int32_t type, level;
  int64_t uniqueId;
  int32_t slot;
};

// Both the published base record and the base service's slot look-up.
class FakePlayerBase final : public PlayerBaseSharedData, public IPlayerBaseManager {
 public:
  // Searches in list order, so the first building with the id wins, and an unknown id gives null.
  // Entries are dereferenced unchecked, so the list must hold no null pointer.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override {
    for (const auto& building : buildings) {
      if (building->UniqueId() == pUniqueId) return building;
    }
    return nullptr;
  }
  // Appends without clearing, so entries already in the caller's vector stay in front.
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  // Independent of the building list: it returns what the test put into upgrading, and null until
  // then.
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return upgrading; }
  // Slots are not checked for uniqueness; if two buildings share one, the earlier in the list is
  // returned.
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t pSlotId) const override {
    for (const auto& building : buildings) {
      if (building->SlotId() == pSlotId) return building;
    }
    return nullptr;
  }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  std::shared_ptr<IPlayerBaseBuilding> upgrading;
};

class FakePlayerDocument final : public IPlayerDocumentManager {
 public:
  // Null until a test assigns a document, which stands for a player whose document has not
  // arrived.
  std::shared_ptr<PlayerBaseDocumentDTOProto> playerDoc() const override { return document; }
  // Returns no task at all rather than a failed one, so a caller that wants a section fetched must
  // cope with a null task. The bundle tests use this to reach the failure callback after a
  // reconnect.
  std::shared_ptr<library::ITask<std::shared_ptr<PlayerBaseDocumentDTOProto>>> UpdateDocument(
      std::optional<std::vector<std::string>>) override {
    return nullptr;
  }
  std::shared_ptr<PlayerBaseDocumentDTOProto> document;
};

// One barracks type (7) whose level 1 runs the shop "barracks": merchandise 0 makes one unit
// (type 3, subtype 1) for 3 of resource (2, 5) per order, premium 10 gold (1, 0) per piece.
class ShopGameData final : public testing::NullGameData {
 public:
  static constexpr int32_t BARRACKS = 7;

  ShopGameData() {
    data::BuildingLevelData level;
    level.LevelID = 1;
    // This name is the link to the shop table: it has to equal the key under which the shop is
    // stored below, or the barracks level leads to no shop.
    level.ManufacturingReference = "barracks";
    data::BuildingData building;
    building.Type = BARRACKS;
    building.dataByLevel.emplace();
    building.dataByLevel->try_emplace(1, level);
    data::BuildingDataStorage buildings;
    buildings.buildings = std::vector<data::BuildingData>{building};
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));

    data::ManufacturingMerchandise unit;
    unit.Obtainable = data::Obtainable{3, 1, 1};
    // The braces read type, subtype, amount: {2, 5, 3} is 3 of resource (2, 5).
    unit.costPerOrder = std::vector<data::Obtainable>{{2, 5, 3}};
    unit.premiumCostPerOrder = std::vector<data::Obtainable>{{1, 0, 10}};
    unit.NumPerPremium = 1;
    data::ManufacturingData shop;
    shop.Reference = "barracks";
    // The map is optional and starts unset, so it has to be created before the merchandise can be
    // added at index 0.
    shop.merchandiseByIndex.emplace();
    shop.merchandiseByIndex->try_emplace(0, unit);
    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    shops.manufacturingByName->try_emplace("barracks", shop);
    shopTable = std::make_shared<const ManufacturingGameData>(std::move(shops));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return shopTable; }

 private:
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const ManufacturingGameData> shopTable;
};

}  // namespace vyk::quillon::economytest
