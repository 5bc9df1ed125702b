/*
 * Supplies the economy tests with a small fixed data set and with window managers that record
 * instead of display. The game data fills six tables in its constructor and hands out those same
 * shared tables from its getters, so services built over one instance read the same values. The
 * recording window manager owns two separate stacks, one for the current game and one for the
 * player base, and a test reads their lists to see which windows were requested and in what order.
 */
#pragma once
// Game data of the inventory, research and cost tests: a research table (technology 5: level 1
// takes 100 s and costs 50 food or 20 gold at once; technology 6: two levels), the global types
// Resource (1) with Food (0) and Gold (2), the player variable "GoldPromptThreshold", an energy
// (id 3, sub type 30 of type 1, limit 10, 1 per tick of the calendar "hourly") and an item 900
// that is a timed boost.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/core/CalendarGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/TechGameData.h"
#include "app/services/IWindowUIManager.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::economytest {

class EconomyGameData : public testing::NullGameData {
 public:
  static constexpr int32_t TECH = 5;
  static constexpr int32_t TECH_TWO = 6;
  static constexpr int32_t ENERGY = 3;
  static constexpr int32_t BOOST_ITEM = 900;

  // Each storage is filled first and then moved into its table, so rows have to be added before
  // the matching make_shared call.
  explicit EconomyGameData(int64_t pGoldThreshold = 100, int64_t pCalendarStartMs = 0) {
    data::TechDataStorage techs;
    // The list is optional and starts out unset; emplace() creates it so that the push_back
    // through -> below has something to act on. Levels, ResourceRequirements and items follow the
    // same pattern.
    techs.techs.emplace();
    // Both technologies get identical levels and differ in id and name alone. Food grows with the
    // level, 50 * 1 = 50 and then 50 * 2 = 100, while duration and gold price stay at 100 and 20.
    for (int32_t id : {TECH, TECH_TWO}) {
      data::TechData tech;
      tech.TechId = id;
      tech.TechName = "tech" + std::to_string(id);
      tech.Levels.emplace();
      for (int32_t level = 1; level <= 2; ++level) {
        data::TechLevelData row;
        row.LevelId = level;
        row.DurationCost = 100;
        row.InstantPremiumCost = 20;
        row.ResourceRequirements.emplace();
        data::requirement::Resource food;
        food.ResourceType = 0;
        food.Amount = 50 * level;
        row.ResourceRequirements->push_back(food);
        tech.Levels->push_back(row);
      }
      techs.techs->push_back(tech);
    }
    techTable = std::make_shared<TechGameData>(std::move(techs));

    data::GlobalTypeGameDataStorage types;
    // typeById and idByType hold the same pairs in opposite directions, so a new type has to go
    // into both.
    types.typeById.insert_or_assign(0, std::string("InventoryItem"));
    types.typeById.insert_or_assign(1, std::string("Resource"));
    types.idByType.insert_or_assign("InventoryItem", 0);
    types.idByType.insert_or_assign("Resource", 1);
    types.resourceIdByType.insert_or_assign("Food", 0);
    types.resourceIdByType.insert_or_assign("Gold", 2);
    typeTable = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(types));

    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "GoldPromptThreshold",
        data::PlayerVariable("GoldPromptThreshold", 1, std::make_shared<data::BoostableLong>(pGoldThreshold, std::vector<int32_t>{}, "")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));

    data::EnergyGameDataStorage energies;
    data::EnergyData energy;
    // This string links the energy to the calendar pushed further down; renaming one without the
    // other breaks the link.
    energy.Calendar = "hourly";
    energy.ObtainableType = 1;
    energy.ObtainableSubType = 30;
    energy.Limit = std::make_shared<data::BoostableLong>(10, std::vector<int32_t>{}, "");
    energy.RestoredPerTick = std::make_shared<data::BoostableLong>(1, std::vector<int32_t>{}, "");
    energies.energyById.insert_or_assign(ENERGY, energy);
    energyTable = std::make_shared<EnergyGameData>(std::move(energies));

    // One second active plus 3599 seconds of cooldown gives a period of 3600 seconds. The start is
    // passed in milliseconds, unlike the other durations.
    data::CalendarGameDataStorage calendars;
    // Repeats every hour (an instant long, with a cooldown of the rest of the hour) from the start.
    calendars.calendars.push_back(data::CalendarData::FromSeconds("hourly", pCalendarStartMs, 1, 100000, 3599));
    calendarTable = std::make_shared<CalendarGameData>(std::move(calendars));

    data::ItemGameDataStorage items;
    items.items.emplace();
    auto boost = std::make_shared<data::PlayerItemData>();
    boost->ItemId = BOOST_ITEM;
    boost->useCaseType = static_cast<int32_t>(data::ItemUseCase::TemporaryBoost);
    items.items->push_back(boost);
    itemTable = std::make_shared<ItemGameData>(std::move(items));
  }

  std::shared_ptr<const TechGameData> Tech() const override { return techTable; }
  // The type needs its full qualification because this method has the same name and would hide the
  // type inside the class.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return typeTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const EnergyGameData> Energy() const override { return energyTable; }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendarTable; }
  std::shared_ptr<const ItemGameData> Items() const override { return itemTable; }

  // Public and not const, so a test can replace a table after construction; the getters return
  // whatever the field holds at the time of the call.
  std::shared_ptr<const TechGameData> techTable;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> typeTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const EnergyGameData> energyTable;
  std::shared_ptr<const CalendarGameData> calendarTable;
  std::shared_ptr<const ItemGameData> itemTable;
};

// A window stack that keeps what it was asked to open.
class RecordingStack final : public IWindowUIStack {
 public:
  // Keeps shared ownership of the window data, so a test can inspect it later. Entries stay in
  // call order and are not removed here.
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class RecordingWindows final : public IWindowUIManager {
 public:
  // Does nothing, so recorded windows survive a reset.
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  // The pointer refers to a member and is valid as long as this manager lives. The base stack
  // stays available even when hasGameStack is false.
  IWindowUIStack* CurrentGameStack() override { return hasGameStack ? &game : nullptr; }
  IWindowUIStack* PlayerBaseGameStack() override { return &base; }
  bool hasGameStack = true;  // false: no current game stack, as between contexts
  RecordingStack game;
  RecordingStack base;
};

}  // namespace vyk::quillon::economytest
