// The deployment window as the running client opens it, against the local server over loopback:
// the installer registers its scene and binds what it sends through; an encampment starts with
// the player's roster in its grid, adds a mercenary with troops, and sends it to the army service.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "codec/documents/PlayerDocumentBuilders.h"
#include "codec/tables/TableCodec.h"
#include "core/IDataCenter.h"
#include "heroes/IMercenaryManager.h"
#include "net/messages/SharedMessages.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "logic/actions/MapWindowUIData.h"
#include "records/Enumerations.h"
#include "records/MercenariesData.h"
#include "records/StringUtil.h"
#include "records/UnitGameDataStorage.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "screens/heroes/SquadManagementUI.h"
#include "ui/game/PromptUI.h"
#include <nlohmann/json.hpp>
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "ui/game/TransitionUI.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BaseScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "tests/support/WindowOnLayer.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class DeploymentWindowInstallerTest : public testing::BundleClientTest {
 protected:
  DeploymentWindowInstallerTest() : BundleClientTest("vyk-deployment-window") {}

  NewDeploymentUI* FindWindow() const {
    WindowUIStack* stack = Stack();
    if (stack == nullptr) return nullptr;
    const LayerData* layer = WindowUIStackHelper::FindLayer(NewDeploymentUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<NewDeploymentUI*>(window.Get())) return typed;
    }
    return nullptr;
  }

  std::pair<int64_t, TransitionTarget> SendRescue(bool pRefused);

  // The first window of pLayer on pStack (the current game stack when none is given).
  template <class T>
  T* FindOn(const char* pLayer, IWindowUIStack* pStack = nullptr) const {
    return testing_support::FirstWindowOn<T>(dynamic_cast<WindowUIStack*>(pStack != nullptr ? pStack : Stack()), pLayer);
  }
};

TEST_F(DeploymentWindowInstallerTest, AnEncampmentOpensWithTheRosterOfTheStartedClient) {
  StartClient();
  ASSERT_TRUE(engine::SceneManager::IsSceneRegistered(NewDeploymentUIData::SCENE_NAME));
  ASSERT_NE(Stack(), nullptr);
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetEncamp(1, library::Point2D(12, 13));
  Stack()->OpenWindow(data);
  ASSERT_TRUE(RunUntil([&] {
    NewDeploymentUI* window = FindWindow();
    return window != nullptr && window->DidInitialize && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady;
  }, 200)) << "started after its delay with its grid";
  NewDeploymentUI* window = FindWindow();
  ASSERT_NE(window->BattleInfoContext.Get(), nullptr);
  std::string state;
  EXPECT_TRUE(window->BattleInfoContext->SearchWithKey("State", state, false));
  EXPECT_EQ(state, "None");
  EXPECT_NE(window->ArmyManager, nullptr) << "the army service is bound";
  EXPECT_NE(window->ScanManager, nullptr) << "the scan service is bound";
  EXPECT_TRUE(window->CombativeSquad->IsEmpty());
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60));
}

// The sample world's player opens an encampment: a roster row pressed takes its mercenary into
// the march's first slot, which shows the member's face, name, level, troops and lane, marked as
// filled; over the roster the squad's members are counted against the five it takes.
TEST_F(DeploymentWindowInstallerTest, ARosterRowPressedShowsItsMercenaryInTheMarchsFirstSlot) {
  using ::vyk::testing::UIProbe;
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetEncamp(1, library::Point2D(12, 13));
  Stack()->OpenWindow(data);
  ASSERT_TRUE(RunUntil([&] {
    NewDeploymentUI* window = FindWindow();
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return window != nullptr && window->DidInitialize && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady &&
           caster != nullptr && caster->enabled();
  }, 600)) << "started after its delay with its grid";
  NewDeploymentUI* window = FindWindow();
  const engine::Transform& root = *window->transform();
  EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(root, "Grid/MemberCount/Label") == "0/5"; }, 30))
      << UIProbe::LabelText(root, "Grid/MemberCount/Label");
  const int32_t scout = StringUtil::GetStringHash("Scout");
  const auto row = window->MercGridPanel->MercGridContexts.find(scout);
  ASSERT_NE(row, window->MercGridPanel->MercGridContexts.end());
  const std::string face = UIProbe::ShownSprite(*row->second->transform(), "Portrait/HeadShot");
  ASSERT_TRUE(UIProbe::Press(*row->second->gameObject(), ""));
  const std::string slot = "SquadInfoPanel/Slot0";
  ASSERT_TRUE(RunUntil([&] { return UIProbe::LabelText(root, slot + "/Name/Label") == "Scout"; }, 30))
      << UIProbe::LabelText(root, slot + "/Name/Label");
  EXPECT_EQ(UIProbe::ShownSprite(root, slot + "/HeadShot/Image"), face);
  EXPECT_EQ(UIProbe::LabelText(root, slot + "/Level/Label"), std::to_string(window->GetRoster()->GetMercenaryInstance(scout)->Level()));
  EXPECT_FALSE(UIProbe::LabelText(root, slot + "/Troops/Label").empty());
  EXPECT_FALSE(UIProbe::LabelText(root, slot + "/TroopCapacity/Label").empty());
  const std::string lane = UIProbe::LabelText(root, slot + "/Position/Label");
  EXPECT_TRUE(lane == "Front" || lane == "Middle" || lane == "Rear") << lane;
  const auto shown = [&](const std::string& pPath) {
    engine::Transform* mark = root.Find(pPath);
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  };
  EXPECT_TRUE(shown(slot + "/Assigned/Mark"));
  EXPECT_FALSE(shown("SquadInfoPanel/Slot1/Assigned/Mark")) << "the second slot is empty";
  EXPECT_EQ(UIProbe::LabelText(root, "SquadInfoPanel/Slot1/Name/Label"), "") << "an empty slot names no one";
  EXPECT_EQ(UIProbe::LabelText(root, "Grid/MemberCount/Label"), "1/5");
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60));
}

// On the started client a finger reaches every control of the deployment window at its point, as
// it opens and with the troop panel shown: the lanes and their spots and buttons, the squad
// panel's slots, the edit pane's close button, the battle buttons and the title bar's back, which
// closes the window. Each step is a tap at the control's point.
TEST_F(DeploymentWindowInstallerTest, AFingerAtEachControlsPointPressesThatControl) {
  StartClient();
  ASSERT_NE(Stack(), nullptr);
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetEncamp(1, library::Point2D(12, 13));
  // Opened as the client's openers open it, once the main HUD shows: shuffled onto the top of
  // the stack.
  ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  Stack()->ShuffleOpen(data);
  const auto takesTouches = [&] {
    NewDeploymentUI* window = FindWindow();
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return window != nullptr && window->DidInitialize && window->MercGridPanel->IsReady && caster != nullptr && caster->enabled();
  };
  ASSERT_TRUE(RunUntil(takesTouches, 300)) << "started, with its input on";
  NewDeploymentUI* window = FindWindow();
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "as the window opens";
  ::vyk::testing::UIProbe::Tap(*window->transform()->Find("BattleInfo/TroopsButton")->gameObject());
  ASSERT_TRUE(RunUntil([&] { return window->TroopAssignmentPanel->gameObject()->activeInHierarchy(); }, 30))
      << "the tap reached the troops button";
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "with the troop panel";
  ::vyk::testing::UIProbe::Tap(*window->Title->transform()->Find("Back")->gameObject());
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60)) << "the back control closed the window";
}

// The player document's idle mercenary 101 (level 12) as a row of the game data: a recon vehicle
// on a progression of its own that carries 400 troops at its level; recon units of tiers 1 to 4,
// of which the player holds 500 of the first.
constexpr int32_t RESCUER = 101;
constexpr int32_t RESCUER_UNIT = 4101;
constexpr int32_t RESCUER_PROGRESSION = 4101;

void AddRescuerRows(const fs::path& pBundles) {
  testing::PatchBundleTable<data::MercenariesData>(pBundles, "Mercenaries.bytes", [](data::MercenariesData& pTable) {
    data::MercenaryData row;
    row.Reference = "merc_rescuer";
    row.ProgressionReference = "prog_rescuer";
    row.Id = RESCUER;
    row.ProgressionId = RESCUER_PROGRESSION;
    row.VehicleRole = static_cast<int32_t>(data::UnitRole::VehicleRecon);
    row.Rarity = 1;
    pTable.mercenaries.push_back(row);
    auto& levels = pTable.levelDataByProgressionId[RESCUER_PROGRESSION].emplace();
    for (int32_t level = 1; level <= 20; ++level) levels[level] = data::MercenaryLevelData{1000, 400, std::nullopt};
  });
  testing::PatchBundleTable<data::UnitGameDataStorage>(pBundles, "UnitStatsData.bytes", [](data::UnitGameDataStorage& pTable) {
    if (!pTable.units) pTable.units.emplace();
    for (int32_t tier = 1; tier <= 4; ++tier) {
      data::UnitData unit;
      unit.UnitId = RESCUER_UNIT + tier - 1;
      unit.Name = "Recon " + std::to_string(tier);
      unit.Role = data::UnitRole::VehicleRecon;
      unit.Category = data::UnitCategory::Vehicle;
      unit.Tier = tier;
      pTable.units->push_back(unit);
    }
  });
}

// A rescue as the player sends it: the deployment window opened for a rescue, the player's
// mercenary pressed into the squad and the deploy button pressed; the window closes at once,
// and the local server's answer with the new march moves the client to the map on that march
// (pRefused: the server refuses the march with an error reply, which focuses nothing).
// Returns the transition window's target id and type once one opened (-1 and None if none).
std::pair<int64_t, TransitionTarget> DeploymentWindowInstallerTest::SendRescue(bool pRefused) {
  std::pair<int64_t, TransitionTarget> focused{-1, TransitionTarget::None};
  StartClient(
      [&](::vyk::nettest::Server& pServer) {
        pServer.protocol.SetServedStackables({codec::builders::Item(7, RESCUER_UNIT, 500)});
        localserver::ArmiesOptions armies;
        if (pRefused) armies.failing.insert("PlayerSendArmyNetRequest");
        localserver::ArmiesScript(armies).Install(pServer.protocol);
      },
      [](const fs::path& pBundles) { AddRescuerRows(pBundles); });
  if (::testing::Test::HasFatalFailure()) return focused;
  // The player opens the window from the base's HUD.
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  EXPECT_TRUE(RunUntil([&] { return windows && windows->GetCurrentHUD() != nullptr; }, 300)) << "the base's HUD is up";
  auto data = std::make_shared<NewDeploymentUIData>();
  data->DeployReason = DeployReason::Rescue;
  data->RealmId = 1;
  data->Destination = library::Point2D(21, 22);
  Stack()->OpenWindow(data);
  const auto entries = [&]() -> size_t {
    NewDeploymentUI* window = FindWindow();
    if (window == nullptr || !window->DidInitialize || window->MercGridPanel.Get() == nullptr || !window->MercGridPanel->IsReady) return 0;
    return window->MercGridPanel->MercGridContexts.count(RESCUER);
  };
  EXPECT_TRUE(RunUntil([&] { return entries() > 0; }, 300)) << "the window's roster shows the player's mercenary";
  if (entries() == 0) return focused;
  NewDeploymentUI* window = FindWindow();
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*window->MercGridPanel->MercGridContexts.at(RESCUER)->gameObject(), ""))
      << "the roster entry cannot be pressed";
  EXPECT_TRUE(RunUntil([&] {
    return FindWindow() != nullptr && FindWindow()->CombativeSquad->GetMemberMercIDs() == std::vector<int32_t>{RESCUER};
  }, 60)) << "the pressed mercenary joined the squad";
  const auto sent = [&] { return server->protocol.Received("PlayerSendArmyNetRequest").size(); };
  const auto watch = [&] {
    TransitionUI* shown = windows != nullptr ? FindOn<TransitionUI>(TransitionUIData::LAYER, windows->SystemStack()) : nullptr;
    if (shown != nullptr && shown->Data() != nullptr) focused = {shown->Data()->TargetID(), shown->Data()->AfterTransitionTarget()};
  };
  const bool pressed = RunUntil([&] {
    NewDeploymentUI* open = FindWindow();
    if (open != nullptr && !open->DidDeploy) ::vyk::testing::UIProbe::Press(*open->gameObject(), "BattleInfo/DeployButton");
    watch();
    return sent() > 0;
  }, 200);
  EXPECT_TRUE(pressed) << "the deploy press sent no rescue march";
  if (!pressed) return focused;
  const nlohmann::ordered_json request = server->protocol.Received("PlayerSendArmyNetRequest").back();
  EXPECT_EQ(request.value("kingdomId", -1), 1) << request.dump();
  EXPECT_EQ(request.value("intent", -1), 6) << "a rescue march";
  EXPECT_EQ(request.value("destination", nlohmann::ordered_json::object()).value("x", -1), 21) << request.dump();
  EXPECT_EQ(request.value("destination", nlohmann::ordered_json::object()).value("y", -1), 22);
  const nlohmann::ordered_json units = request.value("units", nlohmann::ordered_json::array());
  EXPECT_EQ(units.size(), 1u) << "one hero army per member: " << request.dump();
  if (!units.empty()) {
    EXPECT_EQ(units[0].value("heroId", -1), RESCUER);
    EXPECT_EQ(units[0].value("troops", nlohmann::ordered_json::array()).size(), 1u) << "one platoon";
  }
  EXPECT_TRUE(RunUntil([&] {
    watch();
    return FindWindow() == nullptr;
  }, 30)) << "the window closed with the send";
  // The answer: the march the server made is focused (refused, nothing is).
  RunUntil([&] {
    watch();
    return focused.first >= 0;
  }, pRefused ? 60 : 300);
  EXPECT_EQ(sent(), 1u) << "one march asked for";
  return focused;
}

// The mercenary service's rescue march over loopback: the hero army goes out as the server reads
// it, a platoon above 2^31 with its full 64-bit quantity and the row Any as 3, as an intel march to
// the given realm and cell; the task yields the march id of the server's answer, and fails with
// the reply's error when the server refuses.
TEST_F(DeploymentWindowInstallerTest, TheRescueMarchSendsTheHeroArmyAsTheServerReadsItAndYieldsItsId) {
  StartClient([](::vyk::nettest::Server& pServer) {
    localserver::ArmiesOptions armies;
    localserver::ArmiesScript(armies).Install(pServer.protocol);
  });
  auto mercenaries = container->Resolve<mercenary::IMercenaryManager>();
  namespace sm = network::servermessages;
  const std::vector<sm::HeroArmy> army{
      sm::HeroArmy(RESCUER, std::vector<sm::Platoon>{sm::Platoon(RESCUER_UNIT, 5'000'000'000)}, sm::HeroArmyPosition::Any)};
  auto march = mercenaries->RescueMercenary(army, 1, library::Point2D(21, 22));
  ASSERT_NE(march, nullptr);
  ASSERT_TRUE(RunUntil([&] { return march->IsFinished(); }, 300));
  ASSERT_EQ(march->Exception(), nullptr);
  EXPECT_EQ(march->Result(), localserver::ArmiesOptions{}.firstArmyId);
  const auto sent = server->protocol.Received("PlayerSendArmyNetRequest");
  ASSERT_EQ(sent.size(), 1u);
  const nlohmann::ordered_json& request = sent.back();
  EXPECT_EQ(request.value("intent", -1), 6) << request.dump();
  EXPECT_EQ(request.value("isAttachedCommander", true), false);
  EXPECT_EQ(request.value("kingdomId", -1), 1);
  const auto units = request.value("units", nlohmann::ordered_json::array());
  ASSERT_EQ(units.size(), 1u) << request.dump();
  EXPECT_EQ(units[0].value("heroId", -1), RESCUER);
  EXPECT_EQ(units[0].value("position", -1), 3) << "Any";
  const auto troops = units[0].value("troops", nlohmann::ordered_json::array());
  ASSERT_EQ(troops.size(), 1u);
  EXPECT_EQ(troops[0].value("unitType", -1), RESCUER_UNIT);
  EXPECT_EQ(troops[0].value("quantity", int64_t{-1}), int64_t{5'000'000'000}) << "the full 64-bit quantity";
}

TEST_F(DeploymentWindowInstallerTest, ARescueMarchTheServerRefusesFailsItsTask) {
  StartClient([](::vyk::nettest::Server& pServer) {
    localserver::ArmiesOptions armies;
    armies.failing.insert("PlayerSendArmyNetRequest");
    localserver::ArmiesScript(armies).Install(pServer.protocol);
  });
  namespace sm = network::servermessages;
  auto march = container->Resolve<mercenary::IMercenaryManager>()->RescueMercenary(
      {sm::HeroArmy(RESCUER, std::vector<sm::Platoon>{sm::Platoon(RESCUER_UNIT, 10)}, sm::HeroArmyPosition::Front)}, 1,
      library::Point2D(21, 22));
  ASSERT_NE(march, nullptr);
  ASSERT_TRUE(RunUntil([&] { return march->IsFinished(); }, 300));
  EXPECT_NE(march->Exception(), nullptr) << "an error reply fails the task";
}

TEST_F(DeploymentWindowInstallerTest, ARescueSentFromTheWindowFocusesTheMarchTheServerAnswers) {
  const auto focused = SendRescue(false);
  EXPECT_EQ(focused.first, localserver::ArmiesOptions{}.firstArmyId) << "the server's new march";
  EXPECT_EQ(focused.second, TransitionTarget::MarchingArmy);
}

TEST_F(DeploymentWindowInstallerTest, ARescueTheServerRefusesFocusesNothing) {
  const auto focused = SendRescue(true);
  EXPECT_EQ(focused.first, -1) << "a refused rescue focuses nothing";
}


// The sample world's player fills an encampment's march and picks the squad list's empty squad:
// the prompt's confirm opens the squad window on the edit screen of a new squad holding the
// march's members; confirming it saves that squad to the server after the first start's squad
// and closes the squad window, leaving the deployment window open.
TEST_F(DeploymentWindowInstallerTest, TheEmptySquadSavesTheMarchsMembersAsANewSquadThroughTheSquadWindow) {
  using ::vyk::testing::UIProbe;
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  const auto saved = [&] {
    nlohmann::ordered_json squads = nlohmann::ordered_json::array();
    for (const auto& request : server->protocol.Received("PlayerKvsSetNetRequest")) {
      if (request.value("key", std::string()) != "PlayerSquadsContainer") continue;
      const auto blob = nlohmann::ordered_json::parse(request.value("data", std::string("null")));
      if (blob.contains("_data")) squads = blob["_data"]["squadsData"];
    }
    return squads;
  };
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetEncamp(1, library::Point2D(12, 13));
  Stack()->OpenWindow(data);
  ASSERT_TRUE(RunUntil([&] {
    NewDeploymentUI* window = FindWindow();
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return window != nullptr && window->DidInitialize && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady &&
           caster != nullptr && caster->enabled();
  }, 600)) << "started after its delay with its grid";
  ASSERT_TRUE(RunUntil([&] { return saved().size() == 1; }, 300)) << "the first start's squad";
  NewDeploymentUI* window = FindWindow();
  // The march holds the Scout alone (whatever squad the window loaded first).
  const int32_t scout = StringUtil::GetStringHash("Scout");
  for (int32_t id : std::vector<int32_t>(window->CombativeSquad->GetMemberMercIDs())) {
    if (id == scout) continue;
    ASSERT_TRUE(UIProbe::Press(*window->MercGridPanel->MercGridContexts.at(id)->gameObject(), ""));
    ASSERT_TRUE(RunUntil([&] { return !window->CombativeSquad->HasMember(id); }, 30));
  }
  if (!window->CombativeSquad->HasMember(scout)) {
    ASSERT_TRUE(UIProbe::Press(*window->MercGridPanel->MercGridContexts.at(scout)->gameObject(), ""));
  }
  ASSERT_TRUE(RunUntil([&] { return window->CombativeSquad->GetMemberMercIDs() == std::vector<int32_t>{scout}; }, 30));
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), "SquadPicker/EmptySquad"));
  PromptUI* prompt = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (prompt = FindOn<PromptUI>("Popup")) != nullptr && !prompt->Buttons().empty(); }, 60));
  // Pressed once the prompt has come in and takes presses.
  ASSERT_TRUE(RunUntil([&] { return UIProbe::Press(*prompt->Buttons()[0]->gameObject(), ""); }, 60));
  SquadManagementUI* squads = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    squads = FindOn<SquadManagementUI>(SquadManagementUIData::LAYER_NAME);
    return squads != nullptr && squads->UIScreenStatefulObj->CurrentStateName() == "SquadEdit" && squads->CombativeSquad != nullptr;
  }, 300)) << "the squad window edits the preset: " << (squads == nullptr ? std::string("no window") : squads->UIScreenStatefulObj->CurrentStateName())
            << " prompt " << (FindOn<PromptUI>("Popup") != nullptr);
  EXPECT_EQ(squads->CombativeSquad->GetMemberMercIDs(), std::vector<int32_t>{scout});
  const int32_t id = squads->CombativeSquad->ID();
  EXPECT_NE(id, saved()[0].value("iD", -1)) << "a new squad";
  ASSERT_TRUE(UIProbe::Press(*squads->gameObject(), "Screen/SquadEdit/ConfirmButton"));
  ASSERT_TRUE(RunUntil([&] { return FindOn<SquadManagementUI>(SquadManagementUIData::LAYER_NAME) == nullptr; }, 120))
      << "the squad window closed on confirm";
  ASSERT_TRUE(RunUntil([&] { return saved().size() == 2; }, 120)) << saved().dump();
  EXPECT_EQ(saved()[1].value("iD", -1), id) << "the new squad goes last";
  EXPECT_EQ(saved()[1].value("memberIDs", nlohmann::ordered_json::array()), nlohmann::ordered_json(std::vector<int32_t>{scout}));
  EXPECT_NE(FindWindow(), nullptr) << "the deployment window stays";
}

}  // namespace
}  // namespace vyk::quillon
