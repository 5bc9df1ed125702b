// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the battle log window over the battle report service.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingPrompts.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "app/startup/ErrorResponse.h"
#include "assets/audio/VYKAudioScene.h"
#include "assets/audio/VYKMusicSource.h"
#include "base/MainHUDData.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "app/services/IGameData.h"
#include "records/Obtainable.h"
#include "client/installer/DebugMenuServices.h"
#include "codec/tables/TableCodec.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/Point2D.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/StoreGameData.h"
#include "data/core/StoreGenericGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/store/StoreManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "records/GlobalTypeGameDataStorage.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/map/MapHud.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

#if defined(VYK_DEBUG)
#include "combat/devtools/BattleConnectionDebugger.h"
#include "combat/devtools/BattleReportDebug.h"
#include "platform/engine/GUI.h"
#include "tools/localserver/DeveloperArmyScript.h"
#endif

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// The battle log window over the client's battle report service and shared scripts.
class BattleLogWindowTest : public InstallerLoopbackTest {
 protected:
  // Everything that changes what the client loads (game variables, bundle copy, table patch,
  // assetBundleFolder) comes before StartClient. The report script, the stack and the listener
  // come after it, because they need the running server and container. Each test calls this first,
  // since Open and WaitForWindow use the stack it stores.
  void StartWithScripts() {
    // The sample's suspect-combat margin is deliberately no number; a fight needs one.
    UseGameVariables({{"SuspectCombatMargin", "0.5"}});
    // The bundles are copied into the test's own folder because the table patch below writes into
    // them. Patching assetBundleFolder directly would change the data other tests start from.
    const fs::path bundles = folder / "bundles";
    fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
    // The Lua scripts go inside the copied bundle folder, so this copy has to follow the one that
    // creates that folder.
    fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
    // The combat module's armies need the empty troop type "Nothing" among the global types.
    ASSERT_NO_FATAL_FAILURE(PatchTable<data::GlobalTypeGameDataStorage>(bundles, "GlobalType.bytes", [](data::GlobalTypeGameDataStorage& pTable) {
      // The type is entered in both directions, name to id and id to name. With only one of them,
      // a lookup the other way would still miss "Nothing".
      pTable.idByType["Nothing"] = 11;
      pTable.typeById[11] = "Nothing";
    }));
    // From here the fixture's folder is the patched copy. StartClient must come after this line,
    // or the client would start from the unpatched bundles.
    assetBundleFolder = bundles.string();
    StartClient(localserver::StartupMode::Normal);
    // The battle report replies are installed on the server's protocol before a test opens its
    // first window, so that window's request already finds them.
    localserver::BattleReportScript().Install(server->protocol);
    // Two start-up jobs have to finish: the UI system, whose window manager is resolved next, and
    // the shared scripting, which the battle simulation relies on.
    ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished("SHARED_SCRIPTING_READY"); }));
    // The cast gives null when the container holds another implementation of the interface, so the
    // check below covers that case as well as a missing service.
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    ASSERT_NE(windows, nullptr);
    stack = windows->CurrentStack();
    ASSERT_NE(stack, nullptr);
    // The listener is added before the test opens any window, so outcomesViewed counts from zero
    // and covers every report the test itself shows.
    container->Resolve<library::INotificationCenter>()->AddListener(
        BattleLogUI::PLAYER_VIEWED_OUTCOME, library::NotifyDelegate<>([this] { ++outcomesViewed; }));
  }
  // Opens a report without asking for its rewards: the data's third argument keeps its default.
  // Tests of the rewards popup build the data themselves and call WaitForWindow. Returns null if
  // no window came up in time, so callers check the result before using it.
  BattleLogUI* Open(std::string pId, ReportType pType) {
    stack->OpenWindow(std::make_shared<BattleLogUIData>(std::move(pId), pType));
    return WaitForWindow();
  }
  // The battle log window that came up last.
  BattleLogUI* WaitForWindow() {
    // Stays null until a battle log that is set up is found. It is also the result after a
    // timeout, which is how callers learn of the failure.
    BattleLogUI* window = nullptr;
    RunUntil([&] {
      const LayerData* layer = WindowUIStackHelper::FindLayer(BattleLogUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                              stack->GetStackLayers());
      // The layer may not exist yet while the open request is still being worked off, so a missing
      // layer means another round, not a failure.
      if (layer == nullptr) return false;
      for (const auto& open : layer->windows) {
        // An entry's object can be gone, and the cast of a null pointer gives null, so such
        // entries are skipped. The loop does not stop at a match: with two battle logs in the
        // layer, the later entry overwrites the earlier one.
        if (auto* typed = dynamic_cast<BattleLogUI*>(open.Get()); typed && typed->IsSetup()) window = typed;
      }
      return window != nullptr;
    }, 120);
    // Only a timeout gets here. The failures added below do not end the function; they put the
    // state of the stack and the log into the test's output before null is returned.
    if (!window) {
      // Windows, waiting commands and the pause count of each layer tell the likely causes apart:
      // a window that opened elsewhere, one still queued, or a layer that is held.
      for (const auto& layer : stack->GetStackLayers()) {
        std::string names;
        for (const auto& open : layer.windows) names += open.Get() ? open->gameObject()->name() + " " : "gone ";
        ADD_FAILURE() << "layer " << layer.layerName << ": " << names << " commands " << layer.commands.size() << " paused " << layer.pauseCount;
      }
      std::lock_guard guard(logLock);
      for (const auto& line : logLines) {
        // Picks out log lines by the marks "E [" and "W [", so the output is not filled with the
        // client's ordinary log.
        if (line.find("E [") != std::string::npos || line.find("W [") != std::string::npos) ADD_FAILURE() << line;
      }
    }
    return window;
  }
  // Reads the state from the window's own model context, where the window publishes it. Tests wait
  // for it to differ from LOADING and not for SHOWN: a failed fetch then ends the wait at once,
  // and the check that follows names the state that was reached.
  static std::string State(BattleLogUI* pWindow) {
    std::string state;
    pWindow->ModelContext()->SearchWithKey(BattleLogUI::STATE_KEY, state, false);
    return state;
  }

  // Set by StartWithScripts and null before it. The pointer is borrowed; the fixture never deletes
  // the stack.
  WindowUIStack* stack = nullptr;
  // How often PLAYER_VIEWED_OUTCOME was raised since StartWithScripts. It is never reset, so a
  // test with several windows checks the running total.
  int outcomesViewed = 0;
};

TEST_F(BattleLogWindowTest, AServerBattleIsFetchedSimulatedAgainAndShown) {
  StartWithScripts();
  BattleLogUI* window = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  // Open returns as soon as the window is set up. The report must still be on its way at that
  // point, so this catches a window that skips its loading state.
  EXPECT_EQ(State(window), BattleLogUI::LOADING);
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  EXPECT_EQ(State(window), BattleLogUI::SHOWN);
  // EXPECT_EQ lets the test go on, so the log lines about battles can be added here to show why
  // the report did not come up.
  if (State(window) != BattleLogUI::SHOWN) {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      // The search is case-sensitive, hence both spellings.
      if (line.find("battle") != std::string::npos || line.find("Battle") != std::string::npos) ADD_FAILURE() << line;
    }
  }
  // The server must have seen the request. A report shown from combat already held by the client
  // would pass the state check but fail here.
  EXPECT_FALSE(server->protocol.Received("BattleReportNetRequest").empty());
  UIModelContextBase* context = window->ModelContext();
  std::string id;
  ASSERT_TRUE(context->SearchWithKey("BattleReportId", id, false));
  EXPECT_EQ(id, "sample-raid");
  // Starts as true while false is expected, so the check below cannot pass on the starting value.
  // The flag viewable is set up the same way, the other way round.
  bool synchronous = true;
  ASSERT_TRUE(context->SearchWithKey("IsSynchronousCombat", synchronous, false));
  EXPECT_FALSE(synchronous);
  bool viewable = false;
  ASSERT_TRUE(context->SearchWithKey("ViewBattleEnabled", viewable, false));
  EXPECT_TRUE(viewable) << "both sides have armies";
  // A Value takes an entry of whatever type, which suits a check that only asks whether the key is
  // there.
  library::Value attacker;
  EXPECT_TRUE(context->SearchWithKey("attacker", attacker, false)) << "the report's display dictionary is copied in";
  // Looks into the window's own store directly, since the point is that the key was not written
  // there at all.
  EXPECT_FALSE(context->Blackboard().contains("LastInteractedPlayer")) << "the service holds none";
  EXPECT_EQ(outcomesViewed, 1);
  ASSERT_NE(window->ShownReport(), nullptr);
  // What the player reads: the battle's cell on the location control, when it began, both sides'
  // powers before and after, the outcome's mark and no loading mark.
  const engine::Transform& shown = *window->transform();
  std::string cell;
  ASSERT_TRUE(context->SearchWithKey("LocationCoord", cell, false));
  // Without this, an empty cell and an empty label would compare equal below and prove nothing.
  EXPECT_FALSE(cell.empty());
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, std::string(BattleLogUI::LOCATION_BUTTON) + "/" + BattleLogUI::LOCATION_LABEL), cell);
  std::string start;
  ASSERT_TRUE(context->SearchWithKey("battleStart", start, false));
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, BattleLogUI::START_LABEL), start);
  // Each string serves twice: as the key in the context and as the name of the label that shows
  // it. Renaming one without the other breaks the lookup here.
  for (const char* power : {"initialAttackerPower", "finalAttackerPower", "initialDefenderPower", "finalDefenderPower"}) {
    library::Value value;
    ASSERT_TRUE(context->SearchWithKey(power, value, false)) << power;
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, power), value.ToString()) << power;
  }
  // The victor is taken from the report and not written down as a fixed result, so the check ties
  // the mark to the report whichever side wins the simulation.
  const bool won = window->ShownReport()->LocalPlayerIsVictor();
  EXPECT_EQ(shown.Find(std::string(BattleLogUI::OUTCOME_NAME) + "/" + BattleLogUI::WON_NAME)->gameObject()->activeSelf(), won);
  // LOADING is the state's value and also the name of the child that marks it, so the same
  // constant finds the object.
  EXPECT_FALSE(shown.Find(BattleLogUI::LOADING)->gameObject()->activeSelf()) << "the report is shown";
  {
    // Every mercenary of the server's sample battles is a row of the sample world.
    std::lock_guard guard(logLock);
    // Each line of the log so far is checked, which covers the simulation as well as the display:
    // a mercenary without a table row would leave its message here even if the window looks right.
    for (const auto& line : logLines) EXPECT_EQ(line.find("No mercenary row"), std::string::npos) << line;
  }

  // A local fight's window shows the latest combat at once: here the battle just simulated.
  BattleLogUI* bounty = Open("MissionReport", ReportType::Bounty);
  ASSERT_NE(bounty, nullptr);
  // The first report stays open underneath. Its simulated battle is the latest combat, and that is
  // what this window has to pick up.
  ASSERT_TRUE(RunUntil([&] { return State(bounty) != BattleLogUI::LOADING; }, 120));
  EXPECT_EQ(State(bounty), BattleLogUI::SHOWN);
  // The variable still holds false from the first window, so true can only come from this window's
  // context.
  ASSERT_TRUE(bounty->ModelContext()->SearchWithKey("IsSynchronousCombat", synchronous, false));
  EXPECT_TRUE(synchronous);
  EXPECT_EQ(outcomesViewed, 1) << "only the fetch path raises the outcome-viewed notification";
}

// The shown report's armies: one row per player army of each side; a row's expand control writes
// that army's mercenaries by position and marks it expanded, its collapse control marks it
// collapsed, and a list's expand-all and collapse-all controls do so for every row of the list.
TEST_F(BattleLogWindowTest, TheSidesArmyRowsExpandAndCollapseFromTheirControls) {
  StartWithScripts();
  BattleLogUI* window = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(window), BattleLogUI::SHOWN);
  // Gives the shown rows of one side, looked up as "side/rows container". A missing container
  // gives an empty list, which then fails the size checks with a readable message instead of a
  // null access.
  const auto rowsOf = [&](const char* pSide) {
    engine::Transform* rows = window->transform()->Find(std::string(pSide) + "/" + BattleLogUI::ARMY_ROWS_NAME);
    return rows != nullptr ? ::vyk::testing::UIProbe::ShownChildren(*rows) : std::vector<engine::GameObject*>{};
  };
  // Each row has a context of its own, so the state read here belongs to that army alone. Before a
  // control was pressed it is expected to be the empty string.
  const auto stateOf = [](engine::GameObject* pRow) {
    std::string state;
    pRow->GetComponent<UIModelContextBase>()->SearchWithKey("ExpandState", state, false);
    return state;
  };
  // Each pair joins the name of a side's object in the window with the key of its army list in the
  // context.
  for (const auto& [side, key] : {std::pair{BattleLogUI::ATTACKERS_NAME, "attacker"}, std::pair{BattleLogUI::DEFENDERS_NAME, "defender"}}) {
    SCOPED_TRACE(side);
    library::ValueListPtr armies;
    ASSERT_TRUE(window->ModelContext()->SearchWithKey(key, armies, false) && armies);
    // The row objects are fetched once and used after all the presses below. The test therefore
    // also relies on expanding and collapsing changing the rows in place, not building new ones.
    const std::vector<engine::GameObject*> rows = rowsOf(side);
    ASSERT_EQ(rows.size(), armies->size()) << "one row per army of the side";
    // An empty side would satisfy the size comparison with 0 == 0, and rows[0] below would then
    // read past the end.
    ASSERT_FALSE(rows.empty());
    library::ValueListPtr mercenaries;
    ASSERT_TRUE(rows[0]->GetComponent<UIModelContextBase>()->SearchWithKey("mercenaries", mercenaries, true) && mercenaries)
        << "the row holds its army's mercenaries";
    // The row shows the army's losses: its units at the start, those that survived and those lost.
    for (const char* units : {"unitsTotal", "unitsSurvived", "unitsLost"}) {
      // No real count is negative, so -1 cannot pass for a value that was read.
      int64_t count = -1;
      ASSERT_TRUE(rows[0]->GetComponent<UIModelContextBase>()->SearchWithKey(units, count, false)) << units;
      // The label may take some frames to fill. The result of the wait is left unused on purpose:
      // the comparison after it reports the text that was really shown.
      RunUntil([&] { return ::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), units) == std::to_string(count); }, 5);
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), units), std::to_string(count)) << units;
    }
    // Nothing has been pressed yet, so the row has neither state. "Collapsed" is written only by a
    // control, not at the start.
    EXPECT_EQ(stateOf(rows[0]), "");
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*rows[0], BattleLogUI::EXPAND_BUTTON));
    // No frame is stepped between the press and this check, so the control has to write the state
    // during the press itself.
    EXPECT_EQ(stateOf(rows[0]), "Expanded");
    size_t placed = 0;
    for (const char* group : {"FrontMercenaries", "MiddleMercenaries", "RearMercenaries"}) {
      library::ValueListPtr listed;
      ASSERT_TRUE(rows[0]->GetComponent<UIModelContextBase>()->SearchWithKey(group, listed, false) && listed) << group;
      // Adds up the three position lists. An army with one mercenary in front, one in the middle
      // and none in the rear gives 1 + 1 + 0 = 2, which must equal the length of its mercenary
      // list; one left out would make the sum too small.
      placed += listed->size();
    }
    // Every mercenary of the sample raid stands at a known army position: each is in one list.
    EXPECT_EQ(placed, mercenaries->size());
    // The single row is collapsed again first, so that the "Expanded" seen after the expand-all
    // press must come from that control.
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*rows[0], BattleLogUI::COLLAPSE_BUTTON));
    EXPECT_EQ(stateOf(rows[0]), "Collapsed");
    // The expand-all and collapse-all controls are looked up below the side's own object, because
    // both sides have controls of the same names.
    engine::Transform* list = window->transform()->Find(side);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*list->gameObject(), BattleLogUI::EXPAND_ALL_BUTTON));
    for (engine::GameObject* row : rows) EXPECT_EQ(stateOf(row), "Expanded");
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*list->gameObject(), BattleLogUI::COLLAPSE_ALL_BUTTON));
    for (engine::GameObject* row : rows) EXPECT_EQ(stateOf(row), "Collapsed");
  }
}

// The rewards popup: a report opened with its rewards (a battle's notification banner) opens it on
// the game stack a second after the report shows, with the window's own context as its content
// context; one opened from a feed item never does.
TEST_F(BattleLogWindowTest, AReportOpenedWithItsRewardsShowsThemASecondAfterTheReport) {
  StartWithScripts();
  // Collects the rewards popups that are open and also those still waiting as commands of the
  // layer. Counting only open windows would miss a popup that was asked for but not yet brought
  // up, and the checks for "none" would pass too early.
  const auto popups = [&] {
    std::vector<std::shared_ptr<VariableContentUIData>> found;
    const LayerData* layer = WindowUIStackHelper::FindLayer(BattleLogUI::REWARDS_LAYER, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    if (layer == nullptr) return found;
    const auto take = [&](const std::shared_ptr<WindowUIData>& pData) {
      // The layer can hold other windows, even other popups with variable content, so both the
      // data's type and the content it refers to must match.
      auto popup = std::dynamic_pointer_cast<VariableContentUIData>(pData);
      if (popup && popup->ContentReference() == BattleLogUI::REWARDS_CONTENT) found.push_back(popup);
    };
    for (const auto& open : layer->windows) {
      if (open.Get() != nullptr) take(open->WindowData());
    }
    for (const Command* command : layer->commands) {
      // Commands of other kinds give null in the cast and are passed over; an AddCommand carries
      // the data of the window it will open.
      if (const auto* add = dynamic_cast<const AddCommand*>(command)) take(add->WindowData());
    }
    return found;
  };
  BattleLogUI* feed = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(feed, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(feed) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(feed), BattleLogUI::SHOWN);
  // 20 steps of 0.1 s make 2 s, twice the delay of the rewards, so a popup that was going to
  // follow would be there by now.
  for (int i = 0; i < 20; ++i) engine->Step(0.1f);
  EXPECT_TRUE(popups().empty()) << "a feed item's report opens no rewards";

  // The third argument asks for the rewards. It is the difference from the first window that
  // matters here, since that one left it out.
  stack->OpenWindow(std::make_shared<BattleLogUIData>("sample-defense", ReportType::Battle, true));
  BattleLogUI* banner = WaitForWindow();
  ASSERT_NE(banner, nullptr);
  // The first report is still open, so two battle logs exist. This makes sure that the wait
  // returned the new one; the old one is already SHOWN and would pass the next checks without
  // testing the rewards.
  ASSERT_NE(banner, feed);
  ASSERT_TRUE(RunUntil([&] { return State(banner) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(banner), BattleLogUI::SHOWN);
  // 5 steps of 0.1 s make 0.5 s since the report was seen as shown, half of the delay.
  for (int i = 0; i < 5; ++i) engine->Step(0.1f);
  EXPECT_TRUE(popups().empty()) << "not before a second has passed";
  ASSERT_TRUE(RunUntil([&] { return !popups().empty(); }, 15)) << "the rewards follow a second after the report";
  const auto popup = popups().front();
  EXPECT_EQ(popup->ContentContext(), banner->ModelContext()->BlackboardStore()) << "the window's own context, not a copy";
  // The pop-up shows its content: the client holds the rewards content it names.
  const auto shownContent = [&]() -> VariableContentAsset* {
    const LayerData* layer = WindowUIStackHelper::FindLayer(BattleLogUI::REWARDS_LAYER, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    // Null stands for every stage before the content is there: no layer, no popup window, or a
    // window whose content is not loaded yet. The wait below can therefore poll this one function.
    if (layer == nullptr) return nullptr;
    for (const auto& open : layer->windows) {
      if (auto* window = dynamic_cast<VariableContentUI*>(open.Get()); window != nullptr && window->Contents() != nullptr) {
        return window->Contents();
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return shownContent() != nullptr; }, 60)) << "the rewards pop-up shows its content";
  EXPECT_NE(shownContent()->transform()->Find("Rewards"), nullptr) << "the content lists the rewards";
  // Over the report the player reads how the fight ended and both sides' powers before and after.
  using ::vyk::testing::UIProbe;
  // The reference is kept to the end of the test, so the checks below assume the popup keeps this
  // content object while its values change.
  const engine::Transform& content = *shownContent()->transform();
  UIModelContextBase* report = banner->ModelContext();
  for (const char* power : {"initialAttackerPower", "finalAttackerPower", "initialDefenderPower", "finalDefenderPower"}) {
    library::Value value;
    ASSERT_TRUE(report->SearchWithKey(power, value, false)) << power;
    // The popup's labels are named after the same keys as in the report window, but they are
    // compared with the report's context, which shows that the values arrived in the popup.
    EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(content, power) == value.ToString(); }, 30))
        << power << " reads " << UIProbe::LabelText(content, power) << ", not " << value.ToString();
  }
  ASSERT_NE(banner->ShownReport(), nullptr);
  engine::Transform* won = content.Find(std::string(BattleLogUI::OUTCOME_NAME) + "/" + BattleLogUI::WON_NAME);
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->gameObject()->activeSelf(), banner->ShownReport()->LocalPlayerIsVictor()) << "the outcome's mark";
  // A reward of the fight (written into the popup's copy of the report) shows by its display
  // package's name (the client's food), with its amount.
  const auto food = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(data::Obtainable{1, 0, 40}), false, nullptr,
                                                         container->Resolve<IGameData>().get());
  ASSERT_NE(shownContent()->ModelContext.Get(), nullptr);
  // The list is written after the content is already on screen, so the row that appears below
  // shows that the content follows changes of its context.
  shownContent()->ModelContext->SetValue("localRewards",
                                         library::Value(std::make_shared<library::ValueList>(library::ValueList{library::Value(food)})));
  // Looks the list up anew on each call, because the rows are only created some frames after the
  // value was written.
  const auto rewardRows = [&] {
    engine::Transform* list = content.Find("Rewards");
    return list != nullptr ? UIProbe::ShownChildren(*list) : std::vector<engine::GameObject*>{};
  };
  ASSERT_TRUE(RunUntil([&] {
    const auto rows = rewardRows();
    // The size is tested first: front() on an empty list is undefined, and the list is empty until
    // the row appears. The expected "40" is the amount given to the Obtainable above.
    return rows.size() == 1 && UIProbe::LabelText(*rows.front()->transform(), "Amount") == "40";
  }, 30)) << rewardRows().size() << " reward rows";
  // (The client's tables name the food "res_food", shown as it is while the texts lack it.)
  const std::string foodName = GameText::HasID("res_food") ? GameText::Get("res_food") : std::string("res_food");
  // Calling front() is allowed here because the wait above ended with exactly one row.
  EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(*rewardRows().front()->transform(), BattleLogUI::REWARD_NAME_LABEL) == foodName; }, 30))
      << UIProbe::LabelText(*rewardRows().front()->transform(), BattleLogUI::REWARD_NAME_LABEL);
}

// A report with its rewards closed by its back control before its second has passed opens no
// rewards popup: the waiting ends with the close, however the frames fall (one long frame, as a
// loaded machine gives, or many short ones).
TEST_F(BattleLogWindowTest, AReportClosedBeforeItsRewardsShowLeavesNoRewardsPopup) {
  StartWithScripts();
  // Counts open and waiting rewards popups as in the test before; here only the number matters. A
  // waiting one must count too, or a popup requested just after the close could go unseen.
  const auto popups = [&] {
    size_t found = 0;
    const LayerData* layer = WindowUIStackHelper::FindLayer(BattleLogUI::REWARDS_LAYER, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    if (layer == nullptr) return found;
    const auto take = [&](const std::shared_ptr<WindowUIData>& pData) {
      auto popup = std::dynamic_pointer_cast<VariableContentUIData>(pData);
      if (popup && popup->ContentReference() == BattleLogUI::REWARDS_CONTENT) ++found;
    };
    for (const auto& open : layer->windows) {
      if (open.Get() != nullptr) take(open->WindowData());
    }
    for (const Command* command : layer->commands) {
      if (const auto* add = dynamic_cast<const AddCommand*>(command)) take(add->WindowData());
    }
    return found;
  };
  struct Case {
    const char* name;
    float frame;  // the length of each frame after the press
    int frames;
  };
  // Both cases pass the one-second delay after the press: 1 frame of 2.0 s makes 2 s, and 60
  // frames of 0.05 s make 3 s. In the first, the close and the end of the delay fall into the same
  // frame, so the outcome must not depend on which is handled first.
  for (const Case& c : {Case{"one long frame", 2.0f, 1}, Case{"short frames", 0.05f, 60}}) {
    SCOPED_TRACE(c.name);
    stack->OpenWindow(std::make_shared<BattleLogUIData>("sample-defense", ReportType::Battle, true));
    BattleLogUI* window = WaitForWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
    ASSERT_EQ(State(window), BattleLogUI::SHOWN);
    // The popup must not be there before the press, or the test would no longer be about closing
    // early. In the second round this also shows that the first left nothing behind.
    ASSERT_EQ(popups(), 0u);
    // Pressed without stepping a frame since the report was seen as shown, so the delay is still
    // running.
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "TitleBar/Back"));
    for (int i = 0; i < c.frames; ++i) engine->Step(c.frame);
    // Another 30 steps of 0.1 s, 3 s in all, give a popup that is merely late the time to appear.
    for (int i = 0; i < 30; ++i) engine->Step(0.1f);
    EXPECT_EQ(popups(), 0u) << "no rewards popup over what the closed log leaves";
  }
}

// A real report's army row, expanded, lists the army's mercenaries under their army position: the
// server's defence sample has player 1001 defend with mercenary 5 in the front and 6 in the middle,
// against one computer-controlled mercenary 6 in the front.
TEST_F(BattleLogWindowTest, AnExpandedArmyRowListsTheReportsMercenariesByArmyPosition) {
  StartWithScripts();
  // A text id without an entry is shown as it stands, so the expected text falls back to the id in
  // the same way.
  const auto text = [](const char* pId) { return GameText::HasID(pId) ? GameText::Get(pId) : std::string(pId); };
  BattleLogUI* window = Open("sample-defense", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(window), BattleLogUI::SHOWN);
  // Reads the mercenary ids of one position list. A missing list gives {-1} and an entry without a
  // readable id gives -2; neither occurs among the expected ids, so a list that was never written
  // is not mistaken for an empty one.
  const auto idsOf = [](engine::GameObject* pRow, const char* pGroup) {
    std::vector<int32_t> ids;
    library::ValueListPtr listed;
    if (!pRow->GetComponent<UIModelContextBase>()->SearchWithKey(pGroup, listed, false) || !listed) return std::vector<int32_t>{-1};
    for (const library::Value& mercenary : *listed) {
      const library::ValueDictionaryPtr& entry = mercenary.AsDictionary();
      const library::Value* id = entry ? entry->TryGet(std::string("ID")) : nullptr;
      ids.push_back(id ? id->TryToInt32().value_or(-2) : -2);
    }
    return ids;
  };
  struct Case {
    const char* side;
    std::vector<int32_t> front, middle, rear;
  };
  // The empty braces are real expectations: those lists must have been written and be empty, since
  // a missing one would come back as {-1}.
  for (const Case& c : {Case{BattleLogUI::ATTACKERS_NAME, {6}, {}, {}}, Case{BattleLogUI::DEFENDERS_NAME, {5}, {6}, {}}}) {
    SCOPED_TRACE(c.side);
    engine::Transform* rows = window->transform()->Find(std::string(c.side) + "/" + BattleLogUI::ARMY_ROWS_NAME);
    ASSERT_NE(rows, nullptr);
    const std::vector<engine::GameObject*> shown = ::vyk::testing::UIProbe::ShownChildren(*rows);
    // One army per side in this sample, which is why shown[0] stands for the whole side below.
    ASSERT_EQ(shown.size(), 1u);
    library::ValueListPtr mercenaries;
    ASSERT_TRUE(shown[0]->GetComponent<UIModelContextBase>()->SearchWithKey("mercenaries", mercenaries, true) && mercenaries);
    for (const library::Value& mercenary : *mercenaries) {
      std::string keys;
      if (const library::ValueDictionaryPtr entry = mercenary.AsDictionary()) {
        for (const auto& [key, value] : *entry) keys += key + " ";
      }
      // Each key was joined with a space after it. Searching for "position " with that space keeps
      // a longer key such as "positionIndex" from matching.
      EXPECT_NE(keys.find("position "), std::string::npos) << "each mercenary entry is its standard display: " << keys;
    }
    // The log is only added once something has failed, so a passing run stays quiet. The check
    // covers the whole test so far, not just this side.
    if (::testing::Test::HasFailure()) {
      std::lock_guard guard(logLock);
      for (const auto& line : logLines) {
        // Leaving out the first letter matches both "Mercenary" and "mercenary".
        if (line.find("ercenary") != std::string::npos) ADD_FAILURE() << line;
      }
    }
    engine::Transform* expanded = shown[0]->transform()->Find(BattleLogUI::EXPANDED_NAME);
    ASSERT_NE(expanded, nullptr);
    // activeInHierarchy is also false when a parent is hidden, so it tells what the player sees
    // and not just the object's own switch.
    EXPECT_FALSE(expanded->gameObject()->activeInHierarchy()) << "a row opens collapsed";
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*shown[0], BattleLogUI::EXPAND_BUTTON));
    // The lists are read right after the press because the control writes them into the context at
    // once. Only their display needs frames, hence the wait further down.
    EXPECT_EQ(idsOf(shown[0], "FrontMercenaries"), c.front);
    EXPECT_EQ(idsOf(shown[0], "MiddleMercenaries"), c.middle);
    EXPECT_EQ(idsOf(shown[0], "RearMercenaries"), c.rear);
    // The expanded row shows each list's mercenaries, each with its level.
    ASSERT_TRUE(RunUntil([&] { return expanded->gameObject()->activeInHierarchy(); }, 5));
    // The group name is both the key of the list in the row's context and the name of the object
    // that shows it.
    for (const auto& [group, ids] : {std::pair{"FrontMercenaries", c.front}, std::pair{"MiddleMercenaries", c.middle},
                                     std::pair{"RearMercenaries", c.rear}}) {
      engine::Transform* list = expanded->Find(group);
      ASSERT_NE(list, nullptr) << group;
      // Reads the levels from the screen. An item without a level text gives "?", while an entry
      // without a level gives "none" below, so two missing values do not compare as equal.
      const auto levels = [&] {
        std::vector<std::string> shownLevels;
        for (engine::GameObject* item : ::vyk::testing::UIProbe::ShownChildren(*list)) {
          engine::Transform* level = item->transform()->Find("Level");
          const auto* text = level != nullptr ? level->gameObject()->GetComponent<engine::Text>() : nullptr;
          shownLevels.push_back(text != nullptr ? text->text() : "?");
        }
        return shownLevels;
      };
      std::vector<std::string> expected;
      library::ValueListPtr listed;
      ASSERT_TRUE(shown[0]->GetComponent<UIModelContextBase>()->SearchWithKey(group, listed, false) && listed);
      for (const library::Value& mercenary : *listed) {
        const library::Value* level = mercenary.AsDictionary()->TryGet(std::string("level"));
        expected.push_back(level != nullptr ? std::to_string(level->TryToInt32().value_or(-1)) : "none");
      }
      // Without this, a list shorter than expected on both the screen and the context would pass
      // the level comparison and then be read past its end by index below.
      ASSERT_EQ(expected.size(), ids.size()) << group;
      RunUntil([&] { return levels() == expected; }, 5);
      EXPECT_EQ(levels(), expected) << group;
      // Each mercenary shows its head shot and name from its display package (the client's tables
      // name neither of the sample's two: both hidden), the troops it leads after the battle against
      // its troop limit, bars of its troops before and after the battle as shares of that limit, and
      // the experience the fight gave it.
      const auto same = [](float pShown, const library::Value* pShare) {
        // A share that is no number becomes -1, while a missing bar has the width -2 below, so the
        // two cannot match each other by accident.
        const float share = pShare->TryToSingle().value_or(-1);
        // NaN is unequal even to itself, so a bar and a share that are both NaN need the second
        // test to count as the same.
        return pShown == share || (std::isnan(pShown) && std::isnan(share));
      };
      const std::vector<engine::GameObject*> items = ::vyk::testing::UIProbe::ShownChildren(*list);
      // From here one index stands for the same mercenary in three lists: the shown items, the
      // context's entries and the expected ids. This works because the items are shown in the
      // order of the list.
      ASSERT_EQ(items.size(), ids.size()) << group;
      for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(std::string(group) + " " + std::to_string(ids[i]));
        const engine::Transform& item = *items[i]->transform();
        const library::ValueDictionaryPtr entry = listed->at(i).AsDictionary();
        // Gives the entry's value as the text a label would show. A missing key gives "(none)",
        // which makes the mismatch readable in the failure message.
        const auto number = [&](const char* pKey) {
          const library::Value* value = entry->TryGet(std::string(pKey));
          return value != nullptr ? value->ToString() : std::string("(none)");
        };
        // The length of a bar is the flexible width of its layout element, so the share can be
        // read back from there directly.
        const auto width = [&](const char* pBar) {
          engine::Transform* bar = item.Find(pBar);
          const auto* element = bar != nullptr ? bar->gameObject()->GetComponent<engine::LayoutElement>() : nullptr;
          return element != nullptr ? element->flexibleWidth() : -2.0f;
        };
        // The names are easy to mix up: troopPercentFromInitial is the share before the battle,
        // troopPercent the one after it.
        const library::Value* before = entry->TryGet(std::string("troopPercentFromInitial"));
        const library::Value* after = entry->TryGet(std::string("troopPercent"));
        ASSERT_TRUE(before != nullptr && after != nullptr);
        library::Value name;
        library::Value headShot;
        UIModelContextBase* itemContext = items[i]->GetComponent<UIModelContextBase>();
        ASSERT_NE(itemContext, nullptr);
        // Whether a name and a head shot exist is asked from the item's context and not assumed,
        // so the check below follows whatever the tables provide.
        const bool named = itemContext->SearchWithKey("MercDisplay/LocNameReference", name, false);
        const bool faced = itemContext->SearchWithKey("MercDisplay/Icon", headShot, false);
        // All parts must hold in the same frame. The name's object is active exactly when there is
        // a name, and its text is compared only then. A missing head shot must be hidden; one that
        // exists is not compared with a particular picture. Experience carries a plus sign, so a
        // value of 5 reads "+5".
        EXPECT_TRUE(RunUntil([&] {
          engine::Transform* nameShown = item.Find("Name/Text");
          return nameShown != nullptr && nameShown->gameObject()->activeInHierarchy() == named &&
                 (!named || ::vyk::testing::UIProbe::LabelText(item, "Name/Text") == text(name.ToString().c_str())) &&
                 (faced || ::vyk::testing::UIProbe::ShownSprite(item, "HeadShot") == "(hidden)") &&
                 ::vyk::testing::UIProbe::LabelText(item, "Troops/Text") == number("troops") &&
                 ::vyk::testing::UIProbe::LabelText(item, "MaxTroops/Text") == number("maxTroops") &&
                 ::vyk::testing::UIProbe::LabelText(item, "ExpGained") == "+" + number("MercExpGained") &&
                 same(width("TroopsBefore"), before) && same(width("TroopsAfter"), after);
        }, 5)) << (named ? name.ToString() : "(no name)") << " " << ::vyk::testing::UIProbe::LabelText(item, "Name/Text") << " "
               << (faced ? headShot.ToString() : "(no head shot)") << " " << ::vyk::testing::UIProbe::ShownSprite(item, "HeadShot")
               << " troops " << ::vyk::testing::UIProbe::LabelText(item, "Troops/Text") << " of "
               << ::vyk::testing::UIProbe::LabelText(item, "MaxTroops/Text") << " (" << number("troops") << " of " << number("maxTroops")
               << "), exp " << ::vyk::testing::UIProbe::LabelText(item, "ExpGained") << ", bars " << width("TroopsBefore") << " "
               << width("TroopsAfter") << " (" << before->ToString() << " " << after->ToString() << ")";
        EXPECT_NE(number("troops"), "(none)") << "the sample's mercenaries have no special troop label";
      }
    }
    // Collapsing only hides the lists; the wait that follows is needed because visibility changes
    // some frames after the press.
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*shown[0], BattleLogUI::COLLAPSE_BUTTON));
    EXPECT_TRUE(RunUntil([&] { return !expanded->gameObject()->activeInHierarchy(); }, 5)) << "collapsed, the lists are hidden";
  }
}

// A good report is opened first so that there is a latest combat to confuse with the failed one.
// Then an id the server does not know is opened, and each check looks for traces of the first
// battle in the second window.
TEST_F(BattleLogWindowTest, AFailedFetchLeavesLoadingForTheErrorAndShowsNoEarlierCombat) {
  StartWithScripts();
  // An earlier battle is the latest combat: the failed window must neither offer nor replay it.
  BattleLogUI* earlier = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(earlier, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(earlier) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(earlier), BattleLogUI::SHOWN);
  // Collects the codes of the errors that the listener below lets through, in the order they are
  // raised.
  std::vector<int32_t> errors;
  container->Resolve<library::INotificationCenter>()->AddListener(
      ErrorNotifications::ERROR,
      library::NotifyDelegate<ErrorResponse>([&](const ErrorResponse& pError) {
        // Only the window's own errors: other start-up services' requests this test server does not
        // answer (blob writes) report theirs meanwhile.
        if (pError.Clazz == ErrorResponse::LOCAL_ERROR_CLASS || pError.Clazz == "BattleReportNetRequest") {
          errors.push_back(pError.ErrorCode);
        }
      }));
  BattleLogUI* window = Open("no-such-report", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  // While the report is fetched nothing is offered for viewing (the latest combat is another one).
  bool viewable = false;
  // Ends as soon as the key is written for the first time or the loading is over. Waiting only for
  // the end of the loading would miss a value that was briefly true during the fetch.
  ASSERT_TRUE(RunUntil([&] {
    return window->ModelContext()->SearchWithKey("ViewBattleEnabled", viewable, false) || State(window) != BattleLogUI::LOADING;
  }, 600));
  EXPECT_FALSE(viewable) << "nothing to view before the report is there";
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  // FAILED is a state of its own, so the window has left its loading state without pretending to
  // show a report.
  EXPECT_EQ(State(window), BattleLogUI::FAILED);
  EXPECT_EQ(window->ShownReport(), nullptr);
  library::Value attacker;
  // The key would be present if the earlier battle's display values had been copied into this
  // window.
  EXPECT_FALSE(window->ModelContext()->SearchWithKey("attacker", attacker, false));
  ASSERT_TRUE(window->ModelContext()->SearchWithKey("ViewBattleEnabled", viewable, false));
  EXPECT_FALSE(viewable);
  EXPECT_EQ(outcomesViewed, 1) << "only the earlier window's";
  // Pressing view battle replays nothing and shows the connection error.
  // (The start-up may still enter the player base meanwhile: only a battle context counts.)
  auto contexts = container->Resolve<library::IGameContextManager>();
  // Errors raised up to now belong to the failed fetch. Clearing them leaves only what the press
  // below causes.
  errors.clear();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), BattleLogUI::VIEW_BATTLE_BUTTON));
  // 10 frames of 1/30 s cover about a third of a second. The context is checked after each one, so
  // a replay that starts and ends again in between is caught too.
  for (int i = 0; i < 10; ++i) {
    engine->Step(1.0f / 30);
    EXPECT_FALSE(contexts->IsCurrentContextOfType<BattleContext>()) << "no replay context was pushed";
  }
  // Compares the whole list: exactly one error with the connection code. No error, a second one or
  // another code all fail.
  EXPECT_EQ(errors, (std::vector<int32_t>{BattleLogUI::CONNECTION_ERROR_CODE}));
}

// The shown report's controls: the location goes to the report's cell on the map (a report without
// a parsable coordinate goes nowhere), the video plays the victory video.
TEST_F(BattleLogWindowTest, TheLocationControlGoesToTheReportsCellAndTheVideoControlPlaysTheVictoryVideo) {
  StartWithScripts();
  using ::vyk::testing::UIProbe;
  BattleLogUI* window = Open("sample-raid", ReportType::Battle);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(window), BattleLogUI::SHOWN);
  UIModelContextBase* context = window->ModelContext();
  std::string coordinate;
  ASSERT_TRUE(context->SearchWithKey("LocationCoord", coordinate, true));
  // The rest of the first half depends on this: if the sample raid had a readable coordinate, its
  // control would rightly move the map.
  EXPECT_FALSE(library::Point2D::TryParseFromString(coordinate)) << "the sample raid names no map tile: " << coordinate;
  EXPECT_FALSE(context->Blackboard().contains("showLocation")) << "written only for a coordinate that parses";
  // The go-to location is shared by the whole client, so its value before the press is kept and
  // compared, instead of expecting a particular starting value.
  const library::Point2D untouched = GameUtil::CachedMapGoToLocation();
  // The control can still be pressed for such a report; it just must not change the location.
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), BattleLogUI::LOCATION_BUTTON));
  EXPECT_EQ(GameUtil::CachedMapGoToLocation(), untouched) << "a report without a map tile goes nowhere";

  struct Case {
    const char* coordinate;
  };
  // Three texts that do not parse as a point: another notation, a bracket that is never closed,
  // and nothing at all. Each replaces the report's own coordinate in the window's context before
  // the press.
  for (const Case c : {Case{"X:3 Y:4"}, Case{"[12"}, Case{""}}) {
    context->SetValue("LocationCoord", library::Value(std::string(c.coordinate)));
    ASSERT_TRUE(UIProbe::Press(*window->gameObject(), BattleLogUI::LOCATION_BUTTON)) << c.coordinate;
    EXPECT_EQ(GameUtil::CachedMapGoToLocation(), untouched) << c.coordinate << ": no go-to";
  }

  // The list of played movies is not tied to this window, so the test compares its length before
  // and after and not with a fixed number.
  const size_t before = engine::Handheld::moviesPlayed().size();
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), "VideoButton"));
  const auto movies = engine::Handheld::moviesPlayed();
  // Asserted and not just expected, because back() on the next line needs at least one entry.
  ASSERT_EQ(movies.size(), before + 1);
  EXPECT_EQ(movies.back(), std::string(BattleLogUI::VIDEO_NAME) + ".mov");

  // A battle the server places on a map cell: the report shows it and the control goes there.
  BattleLogUI* placed = Open("sample-outpost", ReportType::Battle);
  ASSERT_NE(placed, nullptr);
  ASSERT_TRUE(RunUntil([&] { return State(placed) != BattleLogUI::LOADING; }, 600));
  ASSERT_EQ(State(placed), BattleLogUI::SHOWN);
  ASSERT_TRUE(placed->ModelContext()->SearchWithKey("LocationCoord", coordinate, true));
  // The expected text is made by Point2D itself, so the check does not depend on how a point is
  // written.
  EXPECT_EQ(coordinate, library::Point2D(12, 34).ToString());
  bool showLocation = false;
  // The counterpart of the raid above, where this key was absent: it appears once the coordinate
  // parses.
  ASSERT_TRUE(placed->ModelContext()->SearchWithKey("showLocation", showLocation, false));
  EXPECT_TRUE(showLocation);
  ASSERT_TRUE(UIProbe::Press(*placed->gameObject(), BattleLogUI::LOCATION_BUTTON));
  EXPECT_EQ(GameUtil::CachedMapGoToLocation(), library::Point2D(12, 34)) << "the map is asked to go to the report's cell";
}

#if defined(VYK_DEBUG)

// Here the window is opened by a component in a scene and not by Open, so the test picks it up
// with WaitForWindow and checks which id and type the component passed.
TEST_F(BattleLogWindowTest, TheDeveloperReportComponentOpensAnEmptyBattleLog) {
  StartWithScripts();
  // The client's own developer scene holds the component.
  ASSERT_TRUE(engine::SceneManager::IsSceneRegistered(BattleReportDebug::SCENE_NAME));
  // Loaded additively, so the running client's scene, and with it the window stack, stays in
  // place.
  engine::SceneManager::LoadScene(BattleReportDebug::SCENE_NAME, engine::LoadSceneMode::Additive);
  BattleLogUI* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ReportId(), "");
  EXPECT_EQ(window->GetReportType(), ReportType::Battle);
  // The empty id names no battle: the server's error reply ends the loading.
  ASSERT_TRUE(RunUntil([&] { return State(window) != BattleLogUI::LOADING; }, 600));
  EXPECT_EQ(State(window), BattleLogUI::FAILED);
}

// The client's developer scene of test armies: its panel takes the client's server, connects on
// a connection of its own and a press of "Create Army" makes an army in the server's table.
TEST_F(InstallerLoopbackTest, TheDeveloperBattlePanelSceneUsesItsOwnConnectionToTheClientsServer) {
  // This test uses the plain loopback fixture: it opens no battle log, so it needs neither the
  // patched bundles nor the wait for the shared scripts.
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM"); }));
  localserver::DeveloperArmyScript armies;
  // Installed before the scene is loaded, so the answer to the panel's request is ready before the
  // panel can connect.
  armies.Install(server->protocol);
  ASSERT_TRUE(engine::SceneManager::IsSceneRegistered(BattleConnectionDebugger::SCENE_NAME));
  engine::SceneManager::LoadScene(BattleConnectionDebugger::SCENE_NAME, engine::LoadSceneMode::Additive);
  // The scene's root object carries the scene's own name, which is how it is found here and how
  // its removal is checked at the end.
  engine::GameObject* root = engine::GameObject::Find(BattleConnectionDebugger::SCENE_NAME);
  ASSERT_NE(root, nullptr);
  auto* panel = root->GetComponent<BattleConnectionDebugger>();
  ASSERT_NE(panel, nullptr);
  // The port must be that of the server this test started, so the panel cannot reach for a fixed
  // one.
  EXPECT_EQ(panel->port, static_cast<int32_t>(server->server->TcpPort()));
  // Before it starts, the panel copies with its scene: the scene values, no connection.
  panel->heroType = 12;
  // Copied before a frame is stepped, while the panel has not started. The hero type set just
  // above shows that the copy takes the panel's current values.
  engine::GameObject* copy = engine::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<BattleConnectionDebugger>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->heroType, 12);
  EXPECT_EQ(copied->port, panel->port);
  EXPECT_EQ(copied->ConnectionStatus(), "Just started");
  // Removed at once and not at the end of the frame: the wait below steps frames, in which the
  // copy would start and open a second connection.
  engine::DestroyImmediate(copy);
  ASSERT_TRUE(RunUntil([&] { return panel->ConnectionStatus() == "Connected!"; }, 600)) << panel->ConnectionStatus();
  // The number of requests before the press, so that the check below measures only what the press
  // adds.
  const size_t before = server->protocol.Received("DebugCreateArmyRequest").size();
  engine::GUI::ScriptPress("Create Army");
  // "none" is what the panel reports until a reply has arrived, so any other text ends the wait;
  // the next line then checks which one it was.
  ASSERT_TRUE(RunUntil([&] { return panel->DataReceived() != "none"; }, 600));
  EXPECT_EQ(panel->DataReceived(), "Created army with id 1");
  // Exactly one more request: a press that counted in more than one drawing pass would send
  // several.
  EXPECT_EQ(server->protocol.Received("DebugCreateArmyRequest").size(), before + 1);
  // Looks into the server's own table, so the army really exists there and the panel's message is
  // not taken on trust.
  ASSERT_TRUE(armies.Find(1));

  // Destroy takes effect only as frames go by, unlike the immediate removal of the copy above, so
  // the test steps until the root can no longer be found.
  engine::Destroy(root);
  ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find(BattleConnectionDebugger::SCENE_NAME) == nullptr; }, 10));
}

#endif  // VYK_DEBUG

}  // namespace
}  // namespace vyk::quillon
