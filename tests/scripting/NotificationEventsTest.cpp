// Game notifications turned into global script events: every listened key raised on the bus and
// heard by a Lua callback of the global script, the kept building focus, and the ready-to-collect
// checks of recommended next actions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "records/AchievementGameDataStorage.h"
#include "records/RecommendedGameDataStorage.h"
#include "scripting/GameScriptNotificationKeys.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "tests/scripting/GameScriptingFixture.h"

namespace vyk::quillon::objectives {
// A declaration is enough, because the tests only send an empty shared_ptr to this type.
class SimObjective;
VYK_TYPE_NAME(SimObjective, "VYK.Quillon.Objectives.SimObjective")
}  // namespace vyk::quillon::objectives

namespace vyk::quillon::testing {
namespace {

// The keys of the quest services, made from their texts as those services make them.
const library::NotificationKey<std::string> OBJECTIVE_EVENT{"Check out this Objective Event!"};
// The template arguments of a key are the payload types that Notify is called with, here a single
// objective pointer.
const library::NotificationKey<std::shared_ptr<objectives::SimObjective>> READY_TO_COLLECT{
    "... because we need to over-complicate things with Recommended Next Actions"};
const library::NotificationKey<data::RecommendedNextAction, std::string> RECOMMENDED_COMPLETED{
    "You got stuff from Recommended Next Actions! Yay!"};
const library::NotificationKey<data::AchievementData> ACHIEVEMENT_EARNED{"Achievement Earned!"};

// The script registers for exactly these names. An event left out would not be recorded, and its
// row in the table test would fail as if nothing had been sent.
const char* const EVENT_NAMES[] = {"on_screen_window_opened", "on_screen_window_closed", "on_screen_window_on_top_layer",
                                   "on_widget_opened", "on_widget_closed", "on_widget_event", "on_context_changed",
                                   "on_building_focus_start", "on_building_focus_end", "on_store_item_purchased",
                                   "on_objective_event", "on_building_event", "on_recommended_ready_to_collect_event",
                                   "on_recommended_event", "on_achievement_event", "on_manufacturing_complete",
                                   "on_consumable_used", "on_skip_current_tutorial", "on_inventory_changed"};

// Notes every event as name(parameters): texts quoted, tables as "table".
std::string ListeningScript() {
  // Builds a quoted list with a comma after each name; Lua accepts the trailing comma in a table
  // constructor.
  std::string names;
  for (const char* name : EVENT_NAMES) names += std::string("\"") + name + "\", ";
  // The list heard is a global because the fixture reads it by name from outside the script. The
  // extra parentheses around select cut its results to one value, so each parameter is described
  // once. An event with no parameters is noted as name().
  return R"lua(
    heard = {}
    local function describe(v)
      if type(v) == "string" then return '"' .. v .. '"' end
      if type(v) == "table" then return "table" end
      return tostring(v)
    end
    for _, name in ipairs({)lua" + names + R"lua(}) do
      System.RegisterForEvent(name, function(...)
        local parts = {}
        for i = 1, select("#", ...) do parts[#parts + 1] = describe((select(i, ...))) end
        heard[#heard + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
      end)
    end
  )lua";
}

// Stands in for the player state that the ready-to-collect checks ask. A test assigns nextAction
// directly, and until it does no action is current.
class FakePlayerState final : public ISharedPlayerState {
 public:
  std::string GetCurrentRecommendedNextAction() const override { return nextAction; }
  std::string nextAction;
};

// Type 3 is the type of the "Farm" entry that SetUp puts into the game data, which is how a
// building event comes to carry the text "Farm".
struct Building final : IPlayerBaseBuilding {
  int32_t BuildingType() const override { return 3; }
  int32_t BuildingLevel() const override { return 2; }
};

// Only serves to publish an inventory and report changes on it. The constant answers do not
// matter, since the expected event carries no quantities.
class InventoryRecord final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return false; }
  int64_t GetObtainableQuantity(int32_t, int32_t) const override { return 0; }
};

// Starts the scripting manager with the listening script as its global script, so that a
// notification raised by a test ends up as a line in the script's heard list, which Heard copies
// back to C++.
class NotificationEvents : public GameScriptingFixture {
 protected:
  void SetUp() override {
    GameScriptingFixture::SetUp();
    data::BuildingData farm;
    farm.Type = 3;
    farm.DebugName = "Farm";
    gameData->SetBuildings({farm});
    // The container and the fixture share one object, so a later change to player->nextAction is
    // seen by the code under test.
    container.BindInstance<ISharedPlayerState>(player);
    // The script text and the bindings must be in place before the manager is initialized, because
    // the registrations are made when the script runs.
    scripts->texts["Ashveld/global"] = ListeningScript();
    RunToEnd(manager->InitializeScriptingManager());
  }
  // Looks the list up anew on each call, so it also works after a reset, when a new run of the
  // script has made a new table. Lua lists count from 1, hence the loop bounds, and an entry that
  // is not a string shows as "?". The result is a copy that later events do not change.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    lua::LuaRef list = Global("Ashveld/global", "heard");
    for (int64_t i = 1; i <= list.Length(); ++i) out.push_back(list.RawGet(static_cast<double>(i)).AsString().value_or("?"));
    return out;
  }
  std::shared_ptr<FakePlayerState> player = std::make_shared<FakePlayerState>();
};

TEST_F(NotificationEvents, EveryListenedNotificationReachesTheScriptsAsItsEvent) {
  auto inventory = dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<InventoryRecord>());
  // Reaches Lua as a table, which the script notes only as "table", so the contents are not
  // checked here.
  auto made = std::make_shared<library::ValueDictionary>();
  made->insert_or_assign("obtainableType", library::Value(7));
  data::RecommendedNextAction action;
  action.Reference = "BuildFarm";
  data::AchievementData achievement;
  achievement.Reference = "FirstFarm";
  const auto building = std::make_shared<const Building>();
  // One notification and the text it must produce; an empty text means that no event may follow.
  struct Row {
    std::function<void()> raise;
    std::string heard;
  };
  using Keys = library::NotificationKeys;
  // The rows run in order and depend on it. The first STOP_PANNING comes before any focus and is
  // silent; the same notification after ON_BUILDING_FOCUS_START ends the focus and names the
  // building kept from the start. Some payloads are reduced on the way: the purchase of 42 and 5
  // passes on only 42, and the recommended action passes its Reference but not the text beside it.
  const std::vector<Row> rows = {
      {[&] { notifications->Notify(Keys::ON_SCREEN_WINDOW_OPENED, std::string("Shop")); }, R"(on_screen_window_opened("Shop"))"},
      {[&] { notifications->Notify(Keys::ON_SCREEN_WINDOW_CLOSED, std::string("Shop")); }, R"(on_screen_window_closed("Shop"))"},
      {[&] { notifications->Notify(Keys::ON_SCREEN_WINDOW_TOPLAYER, std::string("Hud")); }, R"(on_screen_window_on_top_layer("Hud"))"},
      {[&] { notifications->Notify(Keys::ON_WIDGET_OPENED, std::string("Chat")); }, R"(on_widget_opened("Chat"))"},
      {[&] { notifications->Notify(Keys::ON_WIDGET_CLOSED, std::string("Chat")); }, R"(on_widget_closed("Chat"))"},
      {[&] { notifications->Notify(Keys::ON_WIDGET_EVENT, std::string("Chat")); }, R"(on_widget_event("Chat"))"},
      {[&] { notifications->Notify(TransitionNotifications::TRANSITION_TO_MAP); }, R"(on_context_changed("MapContext"))"},
      {[&] { notifications->Notify(TransitionNotifications::TRANSITION_TO_BASE); }, R"(on_context_changed("MainBaseContext"))"},
      {[&] { notifications->Notify(GameScriptNotificationKeys::STOP_PANNING); }, ""},
      {[&] { notifications->Notify(GameScriptNotificationKeys::ON_BUILDING_FOCUS_START, std::string("Farm")); },
       R"(on_building_focus_start("Farm"))"},
      {[&] { notifications->Notify(GameScriptNotificationKeys::STOP_PANNING); }, R"(on_building_focus_end("Farm"))"},
      {[&] { notifications->Notify(GameScriptNotificationKeys::BUY_ITEM_REQUEST_SUCCESS, 42, 5); }, "on_store_item_purchased(42)"},
      {[&] { notifications->Notify(OBJECTIVE_EVENT, std::string("AttackRaider")); }, R"(on_objective_event("AttackRaider"))"},
      {[&] { notifications->Notify(PlayerBaseNotifications::BUILDING_CONSTRUCTED, building); }, R"(on_building_event("Farm"))"},
      {[&] { notifications->Notify(PlayerBaseNotifications::BUILDING_UPGRADED, building); }, R"(on_building_event("Farm"))"},
      {[&] { notifications->Notify(RECOMMENDED_COMPLETED, action, std::string("text")); }, R"(on_recommended_event("BuildFarm"))"},
      {[&] { notifications->Notify(ACHIEVEMENT_EARNED, achievement); }, R"(on_achievement_event("FirstFarm"))"},
      {[&] { notifications->Notify(GameScriptNotificationKeys::MANUFACTURING_COMPLETE, std::string("building_slot_4"), made, int64_t{9}); },
       R"(on_manufacturing_complete("building_slot_4",table,9))"},
      {[&] { notifications->Notify(Keys::ON_CONSUMABLE_USED, 3); }, "on_consumable_used(3)"},
      {[&] { notifications->Notify(Keys::ON_SKIP_CURRENT_TUTORIAL); }, "on_skip_current_tutorial()"},
      {[&] { inventory->NotifyChange(); }, R"(on_inventory_changed(""))"},
  };
  const size_t start = Heard().size();  // the record's publication was a change already
  for (const Row& row : rows) {
    // Counting before and after each row pins the event to its own notification and also catches a
    // second, unwanted event.
    const size_t before = Heard().size();
    row.raise();
    const std::vector<std::string> heard = Heard();
    if (row.heard.empty()) {
      EXPECT_EQ(heard.size(), before) << "a pan stop before any focus sends nothing";
    } else {
      // Fatal, because back() on an empty list would be undefined and the later rows would say
      // little once one has gone wrong.
      ASSERT_EQ(heard.size(), before + 1) << row.heard;
      EXPECT_EQ(heard.back(), row.heard);
    }
  }
  // Afterwards one bus notification and one inventory change are raised, as these are heard by
  // different routes and both have to be cut.
  manager->NotificationEvents().UnlistenToEvents();
  notifications->Notify(TransitionNotifications::TRANSITION_TO_BASE);
  inventory->NotifyChange();
  // Of the 21 rows one is silent, so 20 events are added to start. Another silent row would need a
  // larger deduction.
  EXPECT_EQ(Heard().size(), start + rows.size() - 1) << "nothing is heard once unlistened";
  // Neither the end of the focus nor the unlistening clears the stored name.
  EXPECT_EQ(manager->NotificationEvents().BuildingFocus(), "Farm") << "the focus is kept";
}

TEST_F(NotificationEvents, EachReadyToCollectNotificationChecksEveryHalfSecondUntilAnActionIsCurrent) {
  // Two equal notifications are not merged: each starts a check of its own, so two are counted
  // here and two events are expected below. The empty pointer shows that the objective itself is
  // not needed.
  notifications->Notify(READY_TO_COLLECT, std::shared_ptr<objectives::SimObjective>());
  notifications->Notify(READY_TO_COLLECT, std::shared_ptr<objectives::SimObjective>());
  EXPECT_EQ(manager->NotificationEvents().ReadyToCollectChecks(), 2u);
  // Checks made while no action is current send nothing and keep waiting.
  Frame(30);
  EXPECT_TRUE(Heard().empty());
  player->nextAction = "BuildFarm";
  // These frames must be enough to take in one check of each, but the number of events does not
  // depend on them, since a check ends once it has sent.
  Frame(16);  // the next 0.5 s check of each
  EXPECT_EQ(Heard(), (std::vector<std::string>{R"(on_recommended_ready_to_collect_event("BuildFarm"))",
                                               R"(on_recommended_ready_to_collect_event("BuildFarm"))"}));
  // The action is still current during these frames, so a check that went on running would show up
  // as a third event.
  Frame(30);
  EXPECT_EQ(Heard().size(), 2u) << "each sends once and ends";
}

// Nothing stops a waiting check, a reset neither: it goes on into the next session and sends
// once some action is current there.
TEST_F(NotificationEvents, AReadyToCollectCheckOutlivesAResetAndSendsInTheNextSession) {
  // Raised once and only in the first session, so the single event at the end can come from
  // nothing but this check.
  notifications->Notify(READY_TO_COLLECT, std::shared_ptr<objectives::SimObjective>());
  Frame(2);
  manager->ResetScriptingManager();
  // The reset stops the listening but leaves the waiting check counted.
  EXPECT_EQ(manager->NotificationEvents().ReadyToCollectChecks(), 1u);
  EXPECT_FALSE(manager->NotificationEvents().IsListening());
  scripts->texts["Ashveld/global"] = ListeningScript();
  // Runs the script again, which registers its callbacks anew and starts with an empty heard list.
  RunToEnd(manager->InitializeScriptingManager());
  // Starting the new session sends nothing by itself, as no action is current yet.
  EXPECT_TRUE(Heard().empty());
  player->nextAction = "BuildFarm";
  Frame(16);
  EXPECT_EQ(Heard(), (std::vector<std::string>{R"(on_recommended_ready_to_collect_event("BuildFarm"))"}));
  Frame(30);
  EXPECT_EQ(Heard().size(), 1u);
}

}  // namespace
}  // namespace vyk::quillon::testing
