// The game scripting manager: its start-up jobs and resets, the user-input checks on the
// fixed-step clock, the notification mirror of global events and the per-process globals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "app/startup/DeclaredStartupJobs.h"
#include "codec/tables/TableCodec.h"
#include "records/TableLookup.h"
#include "data/core/PlayerHoldings.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Input.h"
#include "scripting/GameScriptNotificationKeys.h"
#include "tests/scripting/GameScriptingFixture.h"

namespace vyk::quillon::testing {
namespace {

using GameScripting = GameScriptingFixture;

// Compares two descriptions of the same start-up work: what the manager declares about its
// methods, and the rows in DeclaredStartupJobs. Changing a job's flags, level, dependencies or
// name in one place has to be matched in the other.
TEST_F(GameScripting, TheJobsAndResetsAreTheDeclaredOnes) {
  const StartupDeclarations declarations = manager->GetStartupDeclarations();
  EXPECT_EQ(declarations.TypeFullName, "VYK.Quillon.Scripting.AshveldScriptingManager");
  size_t jobs = 0, resets = 0;
  for (const DeclaredMethod& method : declarations.Methods) {
    if (method.Initializing) {
      ++jobs;
      const InitializingMethodAttribute& attribute = *method.Initializing;
      // A job without a declared name is known by its full type name, two colons and the method
      // name. HasDeclaredName in the row records which of the two forms applies.
      const std::string name = attribute.JobName().value_or(declarations.TypeFullName + "::" + method.MethodName);
      const DeclaredStartupJob* row = nullptr;
      for (const auto& declared : DeclaredStartupJobs::Jobs()) {
        if (declared.JobName == name) row = &declared;
      }
      // Ends the test when no row matches, because the checks below dereference the pointer.
      ASSERT_NE(row, nullptr) << name;
      EXPECT_EQ(row->ClassName, "AshveldScriptingManager");
      EXPECT_EQ(row->Method, method.MethodName);
      EXPECT_EQ(row->IsRoutine, method.IsRoutine()) << name;
      EXPECT_EQ(row->HasDeclaredName, attribute.JobName().has_value()) << name;
      EXPECT_EQ(row->Flags, static_cast<int32_t>(attribute.Flags())) << name;
      EXPECT_EQ(row->LoadingLevel, attribute.LoadingLevel()) << name;
      // The row's dependencies are copied into a vector of strings so that both sides have the
      // same type. Their order counts in the comparison.
      EXPECT_EQ(std::vector<std::string>(row->DeclaredDependencies.begin(), row->DeclaredDependencies.end()),
                attribute.Dependencies())
          << name;
    }
    if (method.Resetting) {
      ++resets;
      bool found = false;
      // Reset callbacks have no job name, so they are matched by class and method together. The
      // loop does not stop at the first match, so a duplicate row is checked as well.
      for (const auto& declared : DeclaredStartupJobs::ResetCallbacks()) {
        if (declared.ClassName == "AshveldScriptingManager" && declared.Method == method.MethodName) {
          found = true;
          EXPECT_EQ(declared.Flags, static_cast<int32_t>(method.Resetting->Flags())) << method.MethodName;
          EXPECT_EQ(declared.Priority, method.Resetting->Priority()) << method.MethodName;
        }
      }
      EXPECT_TRUE(found) << method.MethodName;
    }
  }
  // The exact counts matter because the loop above checks just what it finds: with an empty
  // declaration list it would pass without comparing anything.
  EXPECT_EQ(jobs, 2u);
  EXPECT_EQ(resets, 2u);
}

TEST_F(GameScripting, TheStartUpRunsTheGlobalScriptOnceThenTheStartScriptsInOrder) {
  // The ids of every on_script_started the bus mirrors, in order (kept by the fixture: the
  // teardown's stops are mirrored too).
  std::vector<std::string>& started = busEvents;
  notifications->AddListener(AshveldScriptingManager::ON_SCRIPT_EVENT,
                             library::NotifyDelegate<std::string, std::vector<library::Value>>(
                                 [this](std::string pName, std::vector<library::Value> pParameters) {
                                   // The first parameter of on_script_started is the id of the
                                   // started process, which here equals the script path. Other
                                   // mirrored events are ignored.
                                   if (pName == "on_script_started") busEvents.push_back(pParameters.at(0).ToString());
                                 }));
  // The counter reveals a second run inside the same process, and the list of started ids reveals
  // a second process. Together they show that the repeated initialisation did nothing.
  scripts->texts["Ashveld/global"] = "runs = (runs or 0) + 1";
  RunToEnd(manager->InitializeScriptingManager());
  EXPECT_TRUE(manager->IsInitialized());
  RunToEnd(manager->InitializeScriptingManager());  // initialised: ends at once
  EXPECT_EQ(started, (std::vector<std::string>{"Ashveld/global"}));
  EXPECT_EQ(Number("Ashveld/global", "runs"), 1.0);
  manager->StartEvents();
  std::vector<std::string> expected = {"Ashveld/global"};
  // The expected order is the global script and then the five start scripts as the manager lists
  // them. No text is stored for those five, yet each must still be started and keep a process.
  for (const auto& script : AshveldScriptingManager::StartScripts()) expected.push_back(script);
  EXPECT_EQ(started, expected);
  EXPECT_EQ(expected.size(), 6u);
  EXPECT_EQ(manager->GetProcessInstanceIds(), expected) << "a missing start script runs as an empty process";
}

// Input functions that note the clock (through the common command GetFixedTime) of each call.
constexpr const char* USER_INPUTS = R"(
  idled, touched, pressed, buttonIdled = {}, {}, {}, {}
  return {
    UserHasTouched = function() touched[#touched + 1] = GetFixedTime() end,
    UserHasBeenIdle = function() idled[#idled + 1] = GetFixedTime() end,
    UserHasButtonPressed = function(name) pressed[#pressed + 1] = name .. "@" .. GetFixedTime() end,
    UserHasButtonIdled = function() buttonIdled[#buttonIdled + 1] = GetFixedTime() end,
  }
)";

// One run of the clock from 0 to 300 in steps of 10. Times in touchesAt and clicksAt are compared
// with the clock for equality, so a value such as 205 would never take place. The cases are filled
// by position, which ties the order of these fields to the table in the test.
struct InputCase {
  const char* name;
  // Values are text, as in the game variables table, which allows a case to hold a word where a
  // number is expected. A name left out means that the variable does not exist.
  std::map<std::string, std::string> variables;
  std::vector<float> touchesAt;
  std::vector<float> clicksAt;  // a click of "Buy", raised before the frame of that time
  std::vector<double> idled;
  std::vector<double> touched;
  std::vector<std::string> pressed;
  std::vector<double> buttonIdled;
};

// Lua lists count from 1. An entry that is no number becomes -1, a time that no case expects, so a
// wrong entry shows up as a mismatch and does not shorten the list.
std::vector<double> Numbers(const lua::LuaRef& pList) {
  std::vector<double> out;
  for (int64_t i = 1; i <= pList.Length(); ++i) out.push_back(pList.RawGet(static_cast<double>(i)).AsNumber().value_or(-1));
  return out;
}
// Works like Numbers, with "?" marking an entry that is no text.
std::vector<std::string> Texts(const lua::LuaRef& pList) {
  std::vector<std::string> out;
  for (int64_t i = 1; i <= pList.Length(); ++i) out.push_back(pList.RawGet(static_cast<double>(i)).AsString().value_or("?"));
  return out;
}

// The two deadlines compare differently. The idle check fires when the clock reaches its deadline:
// 120, then 120 + 30 = 150. The button check fires once the clock has passed it: a click at 130
// with 60 seconds sets 190, the frame at 190 stays quiet and the one at 200 fires, then 260 is
// passed at 270. Without a click the first deadline of 120 is passed at 130. Button idling also
// depends on the touch check: with a touch time of 0 a click is still reported, but no button
// idling follows.
TEST_F(GameScripting, TheUserInputChecksFollowTheFixedClock) {
  const InputCase cases[] = {
      {"idle every 30 s from 120, a touch at 200 moves it to 230", {{"UserInputIdleTouchSeconds", "30"}}, {200}, {},
       {120, 150, 180, 230, 260, 290}, {200}, {}, {}},
      {"a click at 130 presses at once, then idles past 190 and every 60 s",
       {{"UserInputIdleTouchSeconds", "1000"}, {"UserButtonPressIdleSeconds", "60"}}, {}, {130},
       {120}, {}, {"Buy@130"}, {200, 270}},
      {"no click: the button deadline is 120", {{"UserInputIdleTouchSeconds", "1000"}, {"UserButtonPressIdleSeconds", "60"}},
       {}, {}, {120}, {}, {}, {130, 200, 270}},
      {"a button time that is no number: no listener, never idled",
       {{"UserInputIdleTouchSeconds", "1000"}, {"UserButtonPressIdleSeconds", "soon"}}, {}, {130}, {120}, {}, {}, {}},
      {"no touch check: clicks press, the button never idles",
       {{"UserInputIdleTouchSeconds", "0"}, {"UserButtonPressIdleSeconds", "60"}}, {}, {130}, {}, {}, {"Buy@130"}, {}},
      {"a missing touch time: no touch check", {}, {200}, {}, {}, {}, {}, {}},
  };
  // The click notification carries the game object, and its name is what reaches the script, as in
  // "Buy@130".
  engine::GameObject* buy = engine::GameObject::Create("Buy");
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The game data outlives each case, so the variables are replaced as a whole. For the last
    // case this removes the touch time set by the one before it.
    gameData->SetVariables(c.variables);
    // The clock is a field of the fixture and still stands at 300 after the previous case, while
    // the expected times count from 0.
    fixedTime = 0;
    scripts->texts["Ashveld/Function/UserInputs"] = USER_INPUTS;
    manager->StartEvents();
    ASSERT_TRUE(manager->HasUserInputFunctions());
    // Steps of 10 are exact in a float, so the comparisons with == below are reliable.
    for (float t = 0; t <= 300; t += 10) {
      fixedTime = t;
      for (float click : c.clicksAt) {
        // The click is raised after the clock is set and before the frame, so the press is noted
        // at this time and the new button deadline is in place when the frame checks it.
        if (click == t) notifications->Notify(GameScriptNotificationKeys::BUTTON_CLICKED, buy);
      }
      const bool touch = std::find(c.touchesAt.begin(), c.touchesAt.end(), t) != c.touchesAt.end();
      // Mouse button 0 plays the touch. It is set on each step, so a touch lasts one frame and is
      // released by the next step.
      engine::Input::SetMouseButton(0, touch);
      Frame();
    }
    engine::Input::SetMouseButton(0, false);
    const std::string inputs = "Ashveld/Function/UserInputs";
    // The lists are read before the reset, because a reset removes the processes and their globals
    // with them.
    EXPECT_EQ(Numbers(Global(inputs, "idled")), c.idled);
    EXPECT_EQ(Numbers(Global(inputs, "touched")), c.touched);
    EXPECT_EQ(Texts(Global(inputs, "pressed")), c.pressed);
    EXPECT_EQ(Numbers(Global(inputs, "buttonIdled")), c.buttonIdled);
    manager->ResetScriptingManager();
    EXPECT_FALSE(manager->IsTouchCheckRunning());
    // A deadline of -1 means that no button deadline is set.
    EXPECT_EQ(manager->TargetButtonSeconds(), -1.0f);
    // The next case gets a manager of its own. The old one is disposed first, so its listeners
    // cannot answer the next case's clicks.
    manager->Dispose();
    MakeManager();
  }
}

// The idle function calls a command that makes a script wait, which fails when the manager calls
// the function directly. The counter is raised before that command, so it counts calls that began.
TEST_F(GameScripting, AnInputFunctionThatWaitsFailsOnlyThatCall) {
  gameData->SetVariables({{"UserInputIdleTouchSeconds", "10"}});
  scripts->texts["Ashveld/Function/UserInputs"] = R"(
    calls = 0
    return { UserHasBeenIdle = function() calls = calls + 1; System.WaitForTime(1) end }
  )";
  manager->StartEvents();
  // With an idle time of 10 the deadlines fall at 120 and 130, one per frame. A count of 2 shows
  // that the error in the first call left the next deadline in place.
  for (float t : {120.0f, 130.0f}) {
    fixedTime = t;
    Frame();
  }
  EXPECT_EQ(Number("Ashveld/Function/UserInputs", "calls"), 2.0) << "each call ends at its error; the checks go on";
}

TEST_F(GameScripting, AResetStopsEverythingAndARestartListensOnceAgain) {
  scripts->texts["Ashveld/global"] = R"(
    heard = 0
    System.RegisterForEvent("on_context_changed", function(context) heard = heard + 1 end)
  )";
  // Both times are set so that the touch check and the button deadline are active and the reset
  // has something to stop.
  gameData->SetVariables({{"UserInputIdleTouchSeconds", "30"}, {"UserButtonPressIdleSeconds", "60"}});
  scripts->texts["Ashveld/Function/UserInputs"] = USER_INPUTS;
  RunToEnd(manager->InitializeScriptingManager());
  manager->StartEvents();
  ASSERT_TRUE(manager->IsTouchCheckRunning());
  // Holding the first process keeps its memory in use. The second one therefore cannot land at the
  // same address, and the later comparison of pointers is reliable.
  const auto firstGlobal = manager->GetProcess("Ashveld/global");

  manager->ResetScriptingManager();
  EXPECT_TRUE(manager->GetProcessInstanceIds().empty());
  // The flag has to be cleared, since the initialising routine ends at once while it is set and
  // the global script would not start again.
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_FALSE(manager->HasUserInputFunctions());
  EXPECT_FALSE(manager->NotificationEvents().IsListening());
  EXPECT_FALSE(manager->IsTouchCheckRunning());
  EXPECT_EQ(manager->TargetButtonSeconds(), -1.0f);

  RunToEnd(manager->InitializeScriptingManager());
  manager->StartEvents();
  const auto secondGlobal = manager->GetProcess("Ashveld/global");
  ASSERT_TRUE(secondGlobal);
  EXPECT_NE(secondGlobal, firstGlobal) << "a fresh interpreter";
  // The notification reaches the script as on_context_changed. The new interpreter ran the script
  // afresh with heard = 0, so 0 would mean that the listeners were not added again and 2 that they
  // were added twice.
  notifications->Notify(TransitionNotifications::TRANSITION_TO_BASE);
  EXPECT_EQ(Number("Ashveld/global", "heard"), 1.0) << "the listeners are added again exactly once";
  EXPECT_TRUE(manager->IsTouchCheckRunning());
  EXPECT_EQ(manager->TargetButtonSeconds(), AshveldScriptingManager::FIRST_DEADLINE);
}

TEST_F(GameScripting, GlobalEventsAreMirroredOnTheBusAlsoWithMessagingOff) {
  std::vector<std::string>& mirrored = busEvents;
  notifications->AddListener(AshveldScriptingManager::ON_SCRIPT_EVENT,
                             library::NotifyDelegate<std::string, std::vector<library::Value>>(
                                 [this](std::string pName, std::vector<library::Value> pParameters) {
                                   // The number of parameters is noted with the name, which shows
                                   // that they travel with the mirrored event: two values give
                                   // "ping(2)".
                                   busEvents.push_back(pName + "(" + std::to_string(pParameters.size()) + ")");
                                 }));
  Start("P", R"(heard = 0; System.RegisterForEvent("ping", function() heard = heard + 1 end))");
  // Starting the process was itself mirrored as an event, so the list is emptied before the events
  // under test.
  mirrored.clear();
  ScriptingManager::EnableEventMessaging = false;
  // With messaging off, the script hears neither of these two events, yet the global one still
  // appears on the bus.
  manager->SendGlobalEvent("ping", {library::Value(1), library::Value(2)});
  manager->SendTargetEvent("ping", "P", {});
  EXPECT_EQ(Number("P", "heard"), 0.0);
  ScriptingManager::EnableEventMessaging = true;
  manager->SendGlobalEvent("ping", {});
  manager->SendTargetEvent("ping", "P", {});
  // One global and one targeted event after messaging is back on. Those sent while it was off are
  // not delivered later.
  EXPECT_EQ(Number("P", "heard"), 2.0);
  EXPECT_EQ(mirrored, (std::vector<std::string>{"ping(2)", "ping(0)"})) << "targeted events are not mirrored";
}

// An inventory without stored items, whose answers are computed from the arguments.
class FakeInventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return true; }
  // The result shows the order of the arguments: type 1 and subtype 2 give 1002, while swapped
  // arguments would give 2001.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override { return pType * 1000 + pSubType; }
};

TEST_F(GameScripting, EveryProcessReadsTheGameDataAndThePlayerRecords) {
  data::BuildingData farm;
  farm.Type = 3;
  farm.DebugName = "Farm";
  gameData->SetBuildings({farm});
  // The record is registered under the key by which PlayerData.Inventory finds it. Nothing is
  // registered for Tech, so a script sees nil there.
  dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<FakeInventory>());
  Start("P", R"(
    name = GameData.Buildings:GetBuildingByType(3).debugName
    missing = GameData.Buildings:GetBuildingByType(4) == nil
    noItems = GameData.Items == nil
    held = PlayerData.Inventory:GetObtainableQuantity(1, 2)
    noTech = PlayerData.Tech == nil
  )");
  EXPECT_EQ(Text("P", "name"), "Farm");
  EXPECT_TRUE(Global("P", "missing").AsBoolean());
  EXPECT_TRUE(Global("P", "noItems").AsBoolean()) << "a table not loaded is absent";
  EXPECT_EQ(Number("P", "held"), 1002.0);
  // A record that is absent reads as nil and does not fail the script, so scripts can test for it.
  EXPECT_TRUE(Global("P", "noTech").AsBoolean());
}

// A base of two farms (type 3) at levels 1 and 2 and a workshop (type 5) with a repair shop.
class ScriptBase final : public PlayerBaseSharedData {
 public:
  // A plain building with fixed values; the three getters are what the record reads.
  struct Building final : IPlayerBaseBuilding {
    Building(int64_t pId, int32_t pType, int32_t pLevel) : id(pId), type(pType), level(pLevel) {}
    int32_t BuildingType() const override { return type; }
    int32_t BuildingLevel() const override { return level; }
    int64_t UniqueId() const override { return id; }
    int64_t id;
    int32_t type;
    int32_t level;
  };
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pId) const override {
    // The id is noted before the search, so ids that match no building are recorded too. This is
    // how the test sees what a script's number was turned into.
    asked.push_back(pId);
    for (const auto& building : buildings) {
      if (building->UniqueId() == pId) return building;
    }
    return nullptr;
  }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    // Appends to the output and does not clear it, so what the caller already has in the list
    // stays.
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput, bool pIncludeRepair) const override {
    // Relies on the order of the buildings field below: index 2 is the workshop, and index 0, a
    // farm, stands in as the repair shop. Reordering that list changes the answers to the shop
    // questions.
    pOutput.push_back(buildings[2]);
    if (pIncludeRepair) pOutput.push_back(buildings[0]);
  }
  // Answers only for the game's data centre: 100 x slot type + minimum level.
  int32_t GetBuildingCountForSlotType(int32_t pSlotType, library::IDataCenter* pDataCenter, int32_t pMinimumLevel) const override {
    return pDataCenter == center ? 100 * pSlotType + pMinimumLevel : -1;
  }
  // Like the count above, it answers -1 for any other data centre, so a wrong or missing pointer
  // is visible in the script's result.
  int32_t GetNumberOfAvailableConstructions(library::IDataCenter* pDataCenter) const override { return pDataCenter == center ? 7 : -1; }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings{std::make_shared<Building>(1, 3, 1), std::make_shared<Building>(2, 3, 2),
                                                              std::make_shared<Building>(3, 5, 1)};
  // Has to be set by the test before a script asks; the counts compare the pointer they receive
  // with it.
  library::IDataCenter* center = nullptr;
  mutable std::vector<int64_t> asked;  // the ids GetBuilding was asked for, in order
};

TEST_F(GameScripting, TheBuildingsRecordAnswersRequirementsCountsAndShopsToScripts) {
  auto base = std::make_shared<ScriptBase>();
  // The scripts pass nil where the data centre belongs. The expected answers come out only if the
  // game's own data centre is put in its place.
  base->center = dataCenter.get();
  dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
  Start("B", R"(
    local b = PlayerData.Buildings
    twoFarms = b:IsRequirementMet({BuildingType = 3, Level = 1, Quantity = 2})
    threeFarms = b:IsRequirementMet({BuildingType = 3, Level = 1, Quantity = 3})
    highFarm = b:IsRequirementMet({BuildingType = 3, Level = 2, Quantity = 1})
    noQuantity = b:IsRequirementMet({BuildingType = 9, Level = 4})
    all = b:AreRequirementsMet({{BuildingType = 3, Level = 2, Quantity = 1}, {BuildingType = 5, Level = 1, Quantity = 1}})
    oneMissing = b:AreRequirementsMet({{BuildingType = 3, Level = 2, Quantity = 1}, {BuildingType = 5, Level = 2, Quantity = 1}})
    none = b:AreRequirementsMet({})
    bySlot = b:GetBuildingCountForSlotType(4, nil, 2)
    open = b:GetNumberOfAvailableConstructions(nil)
    local given = {}
    local shops = b:GetManufacturingBuildings(given, false)
    sameList = shops == given
    shopCount = #given
    shopType = given[1].BuildingType
    withRepair = #b:GetManufacturingBuildings(nil, true)
    hasSecond = b:HasBuildingWithUniqueId(2)
    secondType = b:GetBuilding(2.75).BuildingType
    hasHuge = b:HasBuildingWithUniqueId(2^70)
    hugeBuilding = b:GetBuilding(-math.huge)
    hasNaN = b:HasBuildingWithUniqueId(0/0)
  )");
  // A building id from a script is a whole number: truncated, saturated past the 64-bit range,
  // NaN as 0; never an unchecked cast.
  EXPECT_TRUE(Global("B", "hasSecond").AsBoolean());
  // The id 2.75 is cut to 2, which is a farm of type 3.
  EXPECT_EQ(Number("B", "secondType"), 3.0);
  EXPECT_FALSE(Global("B", "hasHuge").AsBoolean());
  EXPECT_TRUE(Global("B", "hugeBuilding").IsNil());
  EXPECT_FALSE(Global("B", "hasNaN").AsBoolean());
  // In order: 2 for hasSecond, 2.75 cut to 2, 2^70 held at the largest value, minus infinity at
  // the smallest, and NaN as 0. The list is compared as a whole, so the requirement checks earlier
  // in the script must not go through GetBuilding, or extra ids would appear.
  EXPECT_EQ(base->asked, (std::vector<int64_t>{2, 2, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), 0}));
  // Both farms have at least level 1, so a quantity of 2 is met and 3 is not. At level 2 one farm
  // remains, which is enough for highFarm.
  EXPECT_TRUE(Global("B", "twoFarms").AsBoolean());
  EXPECT_FALSE(Global("B", "threeFarms").AsBoolean());
  EXPECT_TRUE(Global("B", "highFarm").AsBoolean());
  EXPECT_TRUE(Global("B", "noQuantity").AsBoolean()) << "a requirement of quantity 0 is met";
  EXPECT_TRUE(Global("B", "all").AsBoolean());
  // The farm condition holds, but the workshop has level 1 where 2 is asked. One unmet entry makes
  // the whole list fail, while an empty list is met.
  EXPECT_FALSE(Global("B", "oneMissing").AsBoolean());
  EXPECT_TRUE(Global("B", "none").AsBoolean());
  // Slot type 4 and minimum level 2 give 100 x 4 + 2 = 402. Swapped arguments would give 204, and
  // another data centre -1.
  EXPECT_EQ(Number("B", "bySlot"), 402.0) << "the game's data centre, the arguments in their order";
  EXPECT_EQ(Number("B", "open"), 7.0);
  EXPECT_TRUE(Global("B", "sameList").AsBoolean()) << "the script's own list is filled";
  EXPECT_EQ(Number("B", "shopCount"), 1.0);
  EXPECT_EQ(Number("B", "shopType"), 5.0);
  // Here the script passes nil instead of a list and gets a new one, holding the workshop and the
  // repair building.
  EXPECT_EQ(Number("B", "withRepair"), 2.0);
}

// The item store read back from its file: Resource (3) sells 101 (in the main store) and 102,
// War (4) is listed without goods, Currency (5) sells 301; no Speedups (2) category.
std::shared_ptr<const StoreGameData> ItemStore() {
  // Each good carries the category Resource as its own tab, even 301, which is listed under
  // Currency. This keeps two answers apart: the tab written on the good and the category under
  // which the table lists it.
  const auto good = [](int32_t pItem, bool pInMain, int32_t pPrice, float pDiscount, data::Text pSticker, int32_t pLevel) {
    return data::StoreGood{pItem, data::StoreCategory::Resource, pInMain, pPrice, pDiscount, std::move(pSticker), pLevel};
  };
  data::StoreGameDataStorage storage;
  // The category list is optional, so it has to be created before anything is added.
  storage.Categories.emplace();
  storage.Categories->push_back(data::StoreData{
      data::StoreCategory::Resource,
      std::vector<std::optional<data::StoreGood>>{good(101, true, 250, 0.5f, "Hot", 4), good(102, false, 40, 1.0f, std::nullopt, 0)}});
  // War has no list of goods at all, which is not the same as a category missing from the table:
  // asking for War gives an empty list, asking for a missing one fails.
  storage.Categories->push_back(data::StoreData{data::StoreCategory::War, std::nullopt});
  storage.Categories->push_back(data::StoreData{
      data::StoreCategory::Currency, std::vector<std::optional<data::StoreGood>>{good(301, true, 60, 0.75f, std::nullopt, 9)}});
  // The table is encoded and read back, so the tests cover the stored form and whatever
  // StoreGameData builds while reading it.
  return StoreGameData::Create(codec::EncodeTable(storage));
}

TEST_F(GameScripting, ScriptsReadTheItemStoreByCategoryAndByItem) {
  // Each part of the text is ItemId, StoreTab, InMainStore, Price, Discount, StickerSpriteName and
  // UnlockLevel. The discounts 0.5 and 0.75 are exact in a float, so they print without rounding
  // digits.
  gameData->store = ItemStore();
  Start("S", R"(
    local store = GameData.StoreItems
    local function describe(goods)
      local parts = {}
      for _, g in ipairs(goods) do
        parts[#parts + 1] = table.concat({g.ItemId, g.StoreTab, tostring(g.InMainStore), g.Price, g.Discount,
                                          tostring(g.StickerSpriteName), g.UnlockLevel}, ",")
      end
      return table.concat(parts, ";")
    end
    all = describe(store:GetStoreGoods(3, false))
    listed = describe(store:GetStoreGoods(3, true))
    emptyCategory = #store:GetStoreGoods(4, false)
    currency = describe({store:GetStoreGood(301)})
    noGood = store:GetStoreGood(999) == nil
    category = store:GetStoreCategory(102) .. "," .. store:GetStoreCategory(301) .. "," .. store:GetStoreCategory(999)
    exists = tostring(store:ItemExists(301)) .. "," .. tostring(store:ItemExists(999))
    price = store:GetPrice(102)
  )");
  EXPECT_EQ(Text("S", "all"), "101,3,true,250,0.5,Hot,4;102,3,false,40,1,nil,0");
  EXPECT_EQ(Text("S", "listed"), "101,3,true,250,0.5,Hot,4") << "only the goods of the main store";
  EXPECT_EQ(Number("S", "emptyCategory"), 0.0) << "a category listed without goods";
  // The tab printed for 301 is 3, taken from the good itself, while GetStoreCategory gives 5 for
  // the same item in the next check.
  EXPECT_EQ(Text("S", "currency"), "301,3,true,60,0.75,nil,9");
  EXPECT_TRUE(Global("S", "noGood").AsBoolean());
  // Item 102 is listed under category 3 and item 301 under 5. An item the store does not sell
  // gives -1 and no error.
  EXPECT_EQ(Text("S", "category"), "3,5,-1");
  EXPECT_EQ(Text("S", "exists"), "true,false");
  EXPECT_EQ(Number("S", "price"), 40.0);
}

TEST_F(GameScripting, AScriptAskingForAStoreCategoryTheTableLacksFails) {
  gameData->store = ItemStore();
  // The error of the failed call leaves the script and comes out of Start as the same C++
  // exception type.
  EXPECT_THROW(Start("S", R"(reached = true; goods = GameData.StoreItems:GetStoreGoods(2, false); after = true)"),
               GameDataKeyNotFoundError);
  // The process can still be looked up after the failure. The variable was never assigned, so it
  // is nil and not false.
  EXPECT_TRUE(Global("S", "after").IsNil()) << "the script stops at the failed call";
}

// --- items, draws and shops --------------------------------------------------------------------

template <class Item>
std::shared_ptr<Item> MakeItem(int32_t pId, data::ItemUseCase pUse, data::ItemValueType pType) {
  // The concrete item class is chosen by the template argument, and the value type has to agree
  // with it. The helper does not check this, so each caller names a matching pair.
  auto item = std::make_shared<Item>();
  item->ItemId = pId;
  item->useCaseType = static_cast<int32_t>(pUse);
  item->DataValueType = pType;
  return item;
}

// Items 1 and 3 grant food (3) and oil (4), 2 and 5 are speed-ups by amount and by percent, 4 a
// teleport with a condition, 6 a chest drawn from a tree, 7 a boost; the collection "Resources"
// holds the global types Food and Oil.
std::shared_ptr<const ItemGameData> ItemTable() {
  const auto resource = [](int32_t pId, int32_t pResourceType) {
    auto item = MakeItem<data::PlayerResourceItemData>(pId, data::ItemUseCase::AddResource, data::ItemValueType::Resource);
    // The amount follows from the id, so item 1 grants 100 and item 3 grants 300.
    item->Resource = data::ResourceAmount{100 * pId, pResourceType};
    return item;
  };
  data::ItemGameDataStorage storage;
  storage.items.emplace();
  auto food = resource(1, 3);
  food->DebugName = "food_pack";
  food->DisplayPackage.emplace();
  // GetNameTextID answers with this entry. Item 2 has no display package, which is why its name
  // text is nil in the test.
  food->DisplayPackage->contents.try_emplace("LocNameReference", std::string("item_food"));
  storage.items->push_back(food);
  auto amount = MakeItem<data::PlayerAmountItemData>(2, data::ItemUseCase::SpeedUp, data::ItemValueType::Amount);
  amount->Amount = 300;
  storage.items->push_back(amount);
  storage.items->push_back(resource(3, 4));
  auto teleport = MakeItem<data::PlayerConsumableItemData>(4, data::ItemUseCase::Teleport, data::ItemValueType::Consumable);
  teleport->Condition = "cond_teleport";
  storage.items->push_back(teleport);
  auto percent = MakeItem<data::PlayerPercentItemData>(5, data::ItemUseCase::SpeedUp, data::ItemValueType::Percent);
  percent->Percent = 0.25F;
  storage.items->push_back(percent);
  auto chest = MakeItem<data::ProbabilityTreeItemData>(6, data::ItemUseCase::ProbabilityTree, data::ItemValueType::ProbabilityTree);
  chest->ProbabilityTree = "chest_tree";
  chest->IsIndependent = true;
  storage.items->push_back(chest);
  auto boost = MakeItem<data::PlayerBoostItemData>(7, data::ItemUseCase::TemporaryBoost, data::ItemValueType::Boost);
  boost->TemporaryBoost = data::TempBoostData{data::Boost(9, 0, 0.5F), 3600};
  storage.items->push_back(boost);
  storage.CollectionMap.emplace();
  // The collection holds type names and not numbers. Turning them into ids needs the global type
  // table, which the test fills separately.
  storage.CollectionMap->emplace("Resources", std::vector<std::string>{"Food", "Oil"});
  // Encoding and reading back puts the items through the codec as well: each has to return as its
  // own class, with the fields of that class.
  return ItemGameData::Create(codec::EncodeTable(storage));
}

TEST_F(GameScripting, ScriptsReadTheItemTableItsItemsAndTheUseCases) {
  gameData->items = ItemTable();
  data::GlobalTypeGameDataStorage types;
  types.idByType["Food"] = 3;
  types.idByType["Oil"] = 4;
  // Food is 3 and Oil is 4 here. GetCollectionMajorTypesList takes GameData as an argument and
  // needs this table to turn the names into those ids.
  gameData->globalTypes = std::make_shared<const GlobalTypeGameData>(types);
  Start("I", R"(
    local items = GameData.Items
    local function ids(list)
      local parts = {}
      for _, item in ipairs(list) do parts[#parts + 1] = item.ItemId end
      return table.concat(parts, ",")
    end
    useCases = ItemUseCase.None .. "," .. ItemUseCase.SpeedUp .. "," .. ItemUseCase.RealmTransfer
    forUses = ids(items:GetItemsForUses({ItemUseCase.AddResource, ItemUseCase.SpeedUp}))
    forFood = ids(items:GetItemsForUses(3, {ItemUseCase.AddResource, ItemUseCase.SpeedUp}))
    noUses = #items:GetItemsForUses({})
    all = ids(items:GetAll())
    allIds = table.concat(items:GetItemIds(), ",")
    local f = items:GetItem(1)
    food = table.concat({f.DebugName, f:GetNameTextID(), f.UseCase, f.DataValueType, f.ObtainableType, f.Resource.Amount,
                         f.Resource.ResourceType, tostring(f.Amount), f.DisplayPackage.LocNameReference}, ",")
    amount = items:GetItem(2).Amount .. "," .. tostring(items:GetItem(2):GetNameTextID())
    teleport = items:GetItem(4).Condition
    percent = items:GetItem(5).Percent
    local c = items:GetItem(6)
    chest = c.ProbabilityTree .. "," .. tostring(c.IsIndependent) .. "," .. tostring(c.Resource)
    local b = items:GetItem(7).TemporaryBoost
    boost = b.Boost.id .. "," .. b.Boost.percent .. "," .. b.DurationSeconds
    missing = items:GetItem(99) == nil
    exists = tostring(items:ItemExists(4)) .. "," .. tostring(items:ItemExists(99))
    inList = tostring(items:IsUseForInList(ItemUseCase.Gift, {ItemUseCase.Chest, ItemUseCase.Gift})) .. "," ..
             tostring(items:IsUseForInList(ItemUseCase.Gift, {}))
    collections = table.concat(items:GetCollectionMap(), ",")
    local held = {7, 8, 9}
    local filled = items:GetCollectionMajorTypesList("Resources", held, GameData)
    major = table.concat(held, ",") .. "/" .. tostring(filled == held)
    local stale = {5}
    items:GetCollectionMajorTypesList("Nothing", stale, GameData)
    cleared = #stale
  )");
  EXPECT_EQ(Text("I", "useCases"), "0,23,55");
  // Items 1 and 3 add resources, 2 and 5 speed up. The result follows the order of the table, not
  // the order of the uses asked for.
  EXPECT_EQ(Text("I", "forUses"), "1,2,3,5");
  // Item 3 grants oil (4) and drops out. The speed-ups 2 and 5 stay although they grant no food,
  // because the resource type filters just the resource items.
  EXPECT_EQ(Text("I", "forFood"), "1,2,5") << "of the resource items only those granting food";
  EXPECT_EQ(Number("I", "noUses"), 0.0);
  EXPECT_EQ(Text("I", "all"), "1,2,3,4,5,6,7");
  EXPECT_EQ(Text("I", "allIds"), "1,2,3,4,5,6,7");
  // The nil in eighth place is f.Amount: a resource item keeps its quantity inside Resource, and a
  // field that belongs to another kind of item reads as nil.
  EXPECT_EQ(Text("I", "food"), "food_pack,item_food,29,2,0,100,3,nil,item_food");
  EXPECT_EQ(Text("I", "amount"), "300,nil");
  EXPECT_EQ(Text("I", "teleport"), "cond_teleport");
  EXPECT_EQ(Number("I", "percent"), 0.25);
  EXPECT_EQ(Text("I", "chest"), "chest_tree,true,nil");
  EXPECT_EQ(Text("I", "boost"), "9,0.5,3600");
  EXPECT_TRUE(Global("I", "missing").AsBoolean());
  EXPECT_EQ(Text("I", "exists"), "true,false");
  // Gift is found in the list of two, and an empty list contains no use at all.
  EXPECT_EQ(Text("I", "inList"), "true,false");
  EXPECT_EQ(Text("I", "collections"), "Resources");
  // The list held 7, 8 and 9 before the call. Two ids written over it without clearing would leave
  // the 9 behind and give "3,4,9".
  EXPECT_EQ(Text("I", "major"), "3,4/true") << "the script's list is cleared and filled";
  EXPECT_EQ(Number("I", "cleared"), 0.0) << "a collection the table lacks leaves the list empty";
}

TEST_F(GameScripting, ScriptsReadTheDrawsAndACopyOfTheirCosts) {
  data::Gacha draw;
  draw.Reference = "hero_draw";
  draw.RewardTree = "hero_tree";
  draw.modifierType = data::GachaModifierType::Percentage;
  // An obtainable is written as type, subtype and amount. The two costs differ in each value, so
  // the script can tell which entry it reads.
  draw.costs = {data::Obtainable{1, 5, 100}, data::Obtainable{0, 9, 1}};
  data::GachaDataStorage draws;
  draws.gachaByName.emplace("hero_draw", draw);
  gameData->gacha = GachaGameData::Create(codec::EncodeTable(draws));
  Start("G", R"(
    local gacha = GameData.GachaGameData
    local d = gacha:GetGacha("hero_draw")
    drawn = d.Reference .. "," .. d.RewardTree .. "," .. d.modifierType .. "," .. tostring(d.guaranteedRewardTree)
    local costs = d:GetCosts()
    costs[1] = nil
    again = #d:GetCosts() .. "," .. d:GetCosts()[1].Amount .. "," .. d:GetCosts()[2].SubType
    missing = gacha:GetGacha("other") == nil
    count = #gacha:GetAllGacha()
    firstOfAll = gacha:GetAllGacha()[1].Reference
  )");
  EXPECT_EQ(Text("G", "drawn"), "hero_draw,hero_tree,1,nil");
  // The script removed the first entry of the list it was given. A new call still returns two
  // costs, with the amount 100 in the first and subtype 9 in the second.
  EXPECT_EQ(Text("G", "again"), "2,100,9") << "a changed cost list leaves the draw unchanged";
  EXPECT_TRUE(Global("G", "missing").AsBoolean());
  EXPECT_EQ(Number("G", "count"), 1.0);
  EXPECT_EQ(Text("G", "firstOfAll"), "hero_draw");
}

// The shop "Factory" makes tanks (7/100) at index 0 and jeeps (7/200) at index 1; "Empty" has no
// merchandise.
std::shared_ptr<const ManufacturingGameData> Workshop() {
  data::ManufacturingMerchandise tank;
  tank.Obtainable = data::Obtainable{7, 100, 1};
  tank.costPerOrder = std::vector<data::Obtainable>{{1, 5, 50}};
  // Ten units cost 10, so 5 units come to 5.
  tank.premiumCostPerOrder = std::vector<data::Obtainable>{{1, 0, 10}};
  tank.NumPerPremium = 10;
  tank.Condition = "cond_tank";
  // The time is held by a pointer and has to be created before its value is set. The jeep leaves
  // it empty.
  tank.CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>();
  tank.CostInSecondsPerOrder->Value = 12.5F;
  data::ManufacturingMerchandise jeep;
  jeep.Obtainable = data::Obtainable{7, 200, 1};
  // This cost names type 9 with the jeep's own subtype 200, the damaged units of a repair. Its
  // amount follows the quantity asked for.
  jeep.premiumCostPerOrder = std::vector<data::Obtainable>{{9, 200, 4}};
  jeep.NumPerPremium = 4;
  data::ManufacturingData shop;
  shop.Reference = "Factory";
  // The merchandise map is optional. The shop "Empty" leaves it unset, and scripts then get an
  // empty list and no error.
  shop.merchandiseByIndex.emplace();
  shop.merchandiseByIndex->emplace(0, tank);
  shop.merchandiseByIndex->emplace(1, jeep);
  data::ManufacturingData empty;
  empty.Reference = "Empty";
  data::ManufacturingDataStorage storage;
  storage.manufacturingByName.emplace();
  storage.manufacturingByName->emplace("Factory", shop);
  storage.manufacturingByName->emplace("Empty", empty);
  return ManufacturingGameData::Create(codec::EncodeTable(storage));
}

TEST_F(GameScripting, ScriptsReadTheShopsAndTheirMerchandise) {
  gameData->manufacturing = Workshop();
  Start("M", R"(
    local m = GameData.Manufacturing
    noName = m:GetShop("") == nil and m:GetShop(nil) == nil and m:GetShop("Nowhere") == nil
    local shop = m:GetShop("Factory")
    reference = shop.Reference
    count = #shop:GetMerchandise() .. "," .. #m:GetShop("Empty"):GetMerchandise()
    local given = {"kept"}
    local found = shop:GetMerchandises(7, 200, given)
    appended = #given .. "," .. given[1] .. "," .. tostring(found == given) .. "," .. given[2].Obtainable.SubType
    makes = tostring(shop:CheckIfManufactureObtainable(7, 100)) .. "," .. tostring(shop:CheckIfManufactureObtainable(7, 300))
    indexes = table.concat(shop:GetMerchandiseIndexes({9}), ",")
    local t = shop:GetMerchandiseAtIndex(0)
    tank = table.concat({t.Obtainable.SubType, t.NumPerPremium, t.Condition, t.CostInSecondsPerOrder.value,
                         t:GetCostPerOrder()[1].Amount, t:GetPremiumCostForAmount(5)[1].Amount}, ",")
    repair = shop:GetMerchandiseAtIndex(1):GetPremiumCostForAmount(2)[1].Amount
    shops = #m:GetShopsThatCanMakeThing(7, 200) .. "," .. m:GetShopsThatCanMakeThing(7, 200)[1].Reference .. "," ..
            #m:GetShopsThatCanMakeThing(1, 1)
  )");
  EXPECT_TRUE(Global("M", "noName").AsBoolean());
  EXPECT_EQ(Text("M", "reference"), "Factory");
  EXPECT_EQ(Text("M", "count"), "2,0");
  // The entry "kept" stays first and the jeep follows it, so the list has length 2 and the call
  // returns that same list.
  EXPECT_EQ(Text("M", "appended"), "2,kept,true,200") << "appended to the script's own list";
  EXPECT_EQ(Text("M", "makes"), "true,false");
  // The same appending holds for indexes: 9 was in the list already, and 0 and 1 are the tank and
  // the jeep.
  EXPECT_EQ(Text("M", "indexes"), "9,0,1");
  EXPECT_EQ(Text("M", "tank"), "100,10,cond_tank,12.5,50,5");
  EXPECT_EQ(Number("M", "repair"), 2.0) << "damaged units are the quantity itself";
  // The jeep is made by one shop. A thing that no shop makes gives an empty list.
  EXPECT_EQ(Text("M", "shops"), "1,Factory,0");
  // An index without merchandise raises an error, unlike an unknown shop name, which gives nil.
  EXPECT_THROW(Start("M2", R"(after = false; GameData.Manufacturing:GetShop("Factory"):GetMerchandiseAtIndex(5); after = true)"),
               GameDataKeyNotFoundError);
  EXPECT_FALSE(Global("M2", "after").AsBoolean()) << "the script stops at the failed call";
}

// A script's quantity of a premium cost: a number past the 64-bit range (math.huge, 2^64) is the
// largest quantity, as integer arguments saturate; NaN and negative numbers fail the call.
TEST_F(GameScripting, PremiumCostQuantitiesSaturateOrFailTheCall) {
  gameData->manufacturing = Workshop();
  Start("Q", R"(
    local shop = GameData.Manufacturing:GetShop("Factory")
    local tank, jeep = shop:GetMerchandiseAtIndex(0), shop:GetMerchandiseAtIndex(1)
    five = tank:GetPremiumCostForAmount(5)[1].Amount
    zero = tank:GetPremiumCostForAmount(-0.0)[1].Amount
    huge = tank:GetPremiumCostForAmount(math.huge)[1].Amount
    past = tank:GetPremiumCostForAmount(2^64)[1].Amount
    repairs = jeep:GetPremiumCostForAmount(math.huge)[1].Amount
  )");
  EXPECT_EQ(Number("Q", "five"), 5.0);
  // Negative zero equals zero, so it passes the check for negative numbers and costs nothing.
  EXPECT_EQ(Number("Q", "zero"), 0.0);
  // The largest 64-bit integer has no exact double and rounds to 2^63. The expected value is
  // rounded in the same way as the number read from the script.
  const double largest = static_cast<double>(std::numeric_limits<int64_t>::max());
  // The tank's rate is 10 for 10 units, so the price of the largest quantity is that quantity
  // again. Multiplying it by 10 in 64 bits first would overflow.
  EXPECT_EQ(Number("Q", "huge"), largest);
  EXPECT_EQ(Number("Q", "past"), largest);
  EXPECT_EQ(Number("Q", "repairs"), largest) << "damaged units are the saturated quantity itself";

  int run = 0;
  // NaN is tried with both signs, since 0/0 can carry either. The value -0.5 would become 0 if it
  // were cut to a whole number first, so the sign has to be checked before that.
  for (const char* quantity : {"0/0", "-(0/0)", "-1", "-0.5", "-math.huge"}) {
    SCOPED_TRACE(quantity);
    // A path of its own for each quantity, Q1 to Q5, so the globals read below belong to this run.
    const std::string path = "Q" + std::to_string(++run);
    const std::string script = std::string("after = false\n") +
                               "GameData.Manufacturing:GetShop(\"Factory\"):GetMerchandiseAtIndex(0):GetPremiumCostForAmount(" +
                               quantity + ")\nafter = true\n";
    // The message is checked as well as the type, so an invalid_argument thrown for some other
    // reason does not pass.
    try {
      Start(path, script);
      ADD_FAILURE() << "the call went through";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("is not a number of units"));
    }
    // The script sets the variable to false before the call, so the value also shows that it ran
    // as far as that line.
    EXPECT_FALSE(Global(path, "after").AsBoolean()) << "the script stops at the failed call";
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
