// The squad management window as the running client opens it, against the local server over
// loopback: the installer registers its scene, and the window starts on the squads screen with
// the player's squad count and march limit, which the edit screen shows too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/IDataCenter.h"
#include "core/Value.h"
#include "app/services/IGameData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "player/IPlayerDocumentManager.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/heroes/SquadManagementUI.h"
#include "screens/hud/MainHud.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/BaseScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class SquadWindowInstallerTest : public testing::BundleClientTest {
 protected:
  SquadWindowInstallerTest() : BundleClientTest("vyk-squad-window") {}

  SquadManagementUI* FindWindow() const {
    WindowUIStack* stack = Stack();
    if (stack == nullptr) return nullptr;
    const LayerData* layer = WindowUIStackHelper::FindLayer(SquadManagementUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<SquadManagementUI*>(window.Get())) return typed;
    }
    return nullptr;
  }
};

TEST_F(SquadWindowInstallerTest, TheSquadWindowOpensOnTheSquadsScreenOfTheStartedClient) {
  StartClient();
  ASSERT_NE(Stack(), nullptr);
  Stack()->OpenWindow(std::make_shared<SquadManagementUIData>());
  ASSERT_TRUE(RunUntil([&] {
    SquadManagementUI* window = FindWindow();
    return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
           window->UIScreenStatefulObj->CurrentStateName() == "SquadView";
  }, 120)) << "started after its delay, out of the loading state";
  SquadManagementUI* window = FindWindow();
  std::string amount;
  ASSERT_NE(window->NewSquadButtonContext.Get(), nullptr);
  EXPECT_TRUE(window->NewSquadButtonContext->SearchWithKey("Amount", amount, false));
  EXPECT_EQ(amount, std::to_string(window->PlayerSquads.size()) + "/10");
  // The squads screen shows the player's march limit: the boosted variable, rewritten on every
  // change of the player's boosts.
  engine::Transform* limitObject = window->transform()->Find("Screen/SquadView/MarchLimit");
  ASSERT_NE(limitObject, nullptr);
  auto* limit = limitObject->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_NE(limit, nullptr);
  const auto center = container->Resolve<library::IDataCenter>();
  const int64_t expected = PlayerVariableUtil::GetValue("MaxMarches", *container->Resolve<IGameData>(), *center);
  int64_t value = 0;
  ASSERT_TRUE(RunUntil([&] { return limit->SearchWithKey("value", value, false); }, 30)) << "written once it starts";
  EXPECT_EQ(value, expected);
  // The player sees it: the variable's name (its display package's text) and the number.
  const auto label = [&](const char* pPath) {
    engine::Transform* at = window->transform()->Find(pPath);
    const engine::Text* text = at != nullptr ? at->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("(no label)");
  };
  ASSERT_TRUE(RunUntil([&] { return label("Screen/SquadView/MarchLimit/Amount") == std::to_string(expected); }, 30))
      << label("Screen/SquadView/MarchLimit/Amount");
  // The name: the text of the package's text id, or the id itself where the texts lack it.
  std::string nameId;
  ASSERT_TRUE(limit->SearchWithKey("displayPackage/LocNameReference", nameId, false)) << "the package of \"MaxMarches\"";
  EXPECT_EQ(nameId, "loc_max_marches");
  const std::string name = GameText::HasID(nameId) ? GameText::Get(nameId) : nameId;
  EXPECT_EQ(label("Screen/SquadView/MarchLimit/Name"), name);
  limit->ClearValues();
  center->GetDataContainer<BoostSharedData>(BoostSharedData::KEY)->NotifyChange();
  value = 0;
  EXPECT_TRUE(limit->SearchWithKey("value", value, false)) << "a boost change writes the value again";
  EXPECT_EQ(value, expected);
  // A new squad opens the edit screen, whose march-limit panel is bound, like the squads screen's,
  // to the window's march-limit context: the same name and number, following its changes while
  // the squads screen is hidden.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "Screen/SquadView/NewSquadButton"));
  ASSERT_TRUE(RunUntil([&] { return window->UIScreenStatefulObj->CurrentStateName() == "SquadEdit"; }, 30));
  ASSERT_TRUE(RunUntil([&] { return label("Screen/SquadEdit/MarchLimit/Amount") == std::to_string(expected); }, 30))
      << label("Screen/SquadEdit/MarchLimit/Amount");
  EXPECT_EQ(label("Screen/SquadEdit/MarchLimit/Name"), name);
  limit->SetValue("value", library::Value(int64_t{expected + 4}));
  EXPECT_TRUE(RunUntil([&] { return label("Screen/SquadEdit/MarchLimit/Amount") == std::to_string(expected + 4); }, 10))
      << "a change of the watched context reaches the proxy's label: " << label("Screen/SquadEdit/MarchLimit/Amount");
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60));
}

// The first start of a player with few mercenaries and no saved squads: the mercenary service
// reads the (empty) squad blob before the roster, puts the document's mercenaries into a new
// squad 0 under the default emblem, in the document's order, and saves the squads to the server
// as the blob "PlayerSquadsContainer"; the squad window lists that squad.
TEST_F(SquadWindowInstallerTest, TheFirstStartSavesTheFewMercenariesAsSquadZeroUnderTheDefaultEmblem) {
  StartClient();
  const auto saved = [&] {
    nlohmann::ordered_json last;
    for (const auto& request : server->protocol.Received("PlayerKvsSetNetRequest")) {
      if (request.value("key", std::string()) == "PlayerSquadsContainer") last = request;
    }
    return last;
  };
  ASSERT_TRUE(RunUntil([&] { return !saved().is_null(); }, 600)) << "the squads were saved to the server";
  const auto blob = nlohmann::ordered_json::parse(saved().value("data", std::string("null")));
  ASSERT_TRUE(blob.contains("_data")) << blob.dump();
  const auto& squads = blob["_data"]["squadsData"];
  ASSERT_TRUE(squads.is_array()) << blob.dump();
  ASSERT_EQ(squads.size(), 1u) << blob.dump();
  EXPECT_EQ(squads[0].value("iD", -1), 0);
  EXPECT_EQ(squads[0].value("icon", 0), 1089638453);
  // The document's mercenaries, in its order (none is a turret or hired).
  std::vector<int32_t> expected;
  const auto document = container->Resolve<IPlayerDocumentManager>()->playerDoc();
  ASSERT_TRUE(document && document->mercenaries);
  for (const auto& record : document->mercenaries->mercenaries) expected.push_back(record.id);
  ASSERT_FALSE(expected.empty());
  ASSERT_LE(expected.size(), 4u) << "a roster small enough to be placed";
  EXPECT_EQ(squads[0].value("memberIDs", nlohmann::ordered_json::array()), nlohmann::ordered_json(expected)) << blob.dump();
  const auto rows = squads[0].value("positionsWithMercs", nlohmann::ordered_json::object());
  for (const char* row : {"Front", "Middle", "Rear"}) EXPECT_TRUE(rows.contains(row)) << rows.dump();

  ASSERT_NE(Stack(), nullptr);
  Stack()->OpenWindow(std::make_shared<SquadManagementUIData>());
  ASSERT_TRUE(RunUntil([&] {
    SquadManagementUI* window = FindWindow();
    return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
           window->UIScreenStatefulObj->CurrentStateName() == "SquadView";
  }, 120));
  SquadManagementUI* window = FindWindow();
  ASSERT_EQ(window->PlayerSquads.size(), 1u) << "the window lists the saved squad";
  EXPECT_EQ(window->PlayerSquads.front()->ID(), 0);
  EXPECT_EQ(window->PlayerSquads.front()->GetMemberMercIDs(), expected);
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60));
}

// On the started client a finger reaches every control of both screens at its point: the squads
// screen's new squad button, its squad rows and the title bar's back; the edit screen's lanes,
// slots, emblem picker, name field, confirm and cancel. Each step is a tap at the control's point:
// the new squad button opens the edit screen, cancel (nothing changed) goes back to the list, and
// back closes the window.
TEST_F(SquadWindowInstallerTest, AFingerAtEachControlsPointOfBothScreensPressesThatControl) {
  StartClient();
  ASSERT_NE(Stack(), nullptr);
  // Opened as the main HUD's squads button opens it, once the HUD shows.
  ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  engine::GameObject* hud = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/MainHud");
  engine::Button* squads = nullptr;
  for (engine::Button* button : hud->GetComponentsInChildren<engine::Button>(false)) {
    if (button->gameObject()->name() == MainHud::SQUADS_BUTTON) squads = button;
  }
  ASSERT_NE(squads, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*squads->gameObject(), ""));
  const auto takesTouches = [&] {
    SquadManagementUI* window = FindWindow();
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return window != nullptr && window->UIScreenStatefulObj->CurrentStateName() == "SquadView" && caster != nullptr &&
           caster->enabled();
  };
  ASSERT_TRUE(RunUntil(takesTouches, 300)) << "started, with its input on";
  SquadManagementUI* window = FindWindow();
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the squads screen";
  const auto screen = [&] { return window->UIScreenStatefulObj->CurrentStateName(); };
  ::vyk::testing::UIProbe::Tap(*window->transform()->Find("Screen/SquadView/NewSquadButton")->gameObject());
  ASSERT_TRUE(RunUntil([&] { return screen() == "SquadEdit"; }, 30)) << "the tap reached the new squad button";
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the edit screen";
  ::vyk::testing::UIProbe::Tap(*window->transform()->Find("Screen/SquadEdit/CancelButton")->gameObject());
  ASSERT_TRUE(RunUntil([&] { return screen() == "SquadView"; }, 30)) << "the tap reached the cancel button";
  ::vyk::testing::UIProbe::Tap(*window->Title->transform()->Find("Back")->gameObject());
  EXPECT_TRUE(RunUntil([&] { return FindWindow() == nullptr; }, 60)) << "the back control closed the window";
}

}  // namespace
}  // namespace vyk::quillon
