// The squad management window as the running client opens it, against the local server over
// loopback: the installer registers its scene, and the window starts on the squads screen with
// the player's squad count and march limit, which the edit screen shows too.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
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
#include "heroes/deployment/MercPositionLanes.h"
#include "heroes/deployment/RadarGraph.h"
#include "ui/windows/input/UIDraggableObject.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Input.h"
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
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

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

  // Starts the sample world's client, opens the squads window once it lists the first start's
  // squad, and presses its new squad control: the edit screen, with the roster's three rows.
  void OpenANewSquadOnTheSampleWorld(SquadManagementUI*& pWindow) {
    pWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
    Stack()->OpenWindow(std::make_shared<SquadManagementUIData>());
    ASSERT_TRUE(RunUntil([&] {
      SquadManagementUI* window = FindWindow();
      auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
      return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
             window->UIScreenStatefulObj->CurrentStateName() == "SquadView" && !window->PlayerSquads.empty() && caster != nullptr &&
             caster->enabled();
    }, 600)) << "the squads screen lists the first start's squad";
    SquadManagementUI* window = FindWindow();
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "Screen/SquadView/NewSquadButton"));
    ASSERT_TRUE(RunUntil([&] { return window->UIScreenStatefulObj->CurrentStateName() == "SquadEdit"; }, 30));
    ASSERT_TRUE(RunUntil([&] { return window->MercGridPanel->IsReady && window->MercGridPanel->GetAmountOfEntries() == 3; }, 60));
    pWindow = window;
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

// The edit screen's roster in the client started against the sample world: the player's "Scout"
// (a recon vehicle of the world's tables), "Ranger" (assault) and "Gunner" (strike) get a row
// each that shows its name; the base's turret
// "Bastion" (display filter "Turret") is not a mercenary a squad takes, and the sample document's
// 101 and 102, which no table row describes, get no row either.
TEST_F(SquadWindowInstallerTest, TheEditScreensRosterShowsTheSampleWorldsMercenariesByName) {
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  Stack()->OpenWindow(std::make_shared<SquadManagementUIData>());
  ASSERT_TRUE(RunUntil([&] {
    SquadManagementUI* window = FindWindow();
    return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
           window->UIScreenStatefulObj->CurrentStateName() == "SquadView" && !window->PlayerSquads.empty();
  }, 600)) << "the squads screen lists the first start's squad";
  SquadManagementUI* window = FindWindow();
  ::vyk::testing::UIProbe::Tap(*window->transform()->Find("Screen/SquadView/NewSquadButton")->gameObject());
  ASSERT_TRUE(RunUntil([&] { return window->UIScreenStatefulObj->CurrentStateName() == "SquadEdit"; }, 30));
  const int32_t scout = StringUtil::GetStringHash("Scout");
  const int32_t bastion = StringUtil::GetStringHash("Bastion");
  // The name a row carries: the text of its display package's name id.
  const auto shown = [&](int32_t pId) {
    const auto found = window->MercGridPanel->MercGridContexts.find(pId);
    std::string nameId;
    if (found == window->MercGridPanel->MercGridContexts.end() || found->second.Get() == nullptr ||
        !found->second->SearchWithKey("Display/LocNameReference", nameId, false)) {
      return std::string("(no name)");
    }
    return GameText::HasID(nameId) ? GameText::Get(nameId) : nameId;
  };
  const int32_t ranger = StringUtil::GetStringHash("Ranger");
  const int32_t gunner = StringUtil::GetStringHash("Gunner");
  ASSERT_TRUE(RunUntil([&] { return window->MercGridPanel->IsReady && window->MercGridPanel->GetAmountOfEntries() == 3; }, 60))
      << [&] {
           std::string ids;
           for (const auto& [id, entry] : window->MercGridPanel->MercGridContexts) ids += " " + std::to_string(id);
           return ids;
         }() << " (scout " << scout << ", bastion " << bastion << ")";
  EXPECT_TRUE(window->MercGridPanel->MercGridContexts.contains(scout));
  EXPECT_TRUE(window->MercGridPanel->MercGridContexts.contains(ranger));
  EXPECT_TRUE(window->MercGridPanel->MercGridContexts.contains(gunner));
  EXPECT_FALSE(window->MercGridPanel->MercGridContexts.contains(bastion)) << "a turret: not listed";
  EXPECT_FALSE(window->MercGridPanel->MercGridContexts.contains(101)) << "no table row: not listed";
  EXPECT_FALSE(window->MercGridPanel->MercGridContexts.contains(102));
  // The row names the mercenary as the sample world's texts do.
  EXPECT_EQ(shown(scout), "Scout");
  EXPECT_EQ(shown(ranger), "Ranger");
  EXPECT_EQ(shown(gunner), "Gunner");
}

// A squad of the sample world's player holds several members: each roster row pressed on the
// edit screen of a new squad takes its mercenary into the next slot, whose name label shows it;
// a filled slot's press takes its member out again and the slots after it move up.
TEST_F(SquadWindowInstallerTest, TheRostersRowsPressedFillTheNewSquadsSlotsAndAFilledSlotsPressEmptiesIt) {
  SquadManagementUI* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenANewSquadOnTheSampleWorld(window));
  const auto slotName = [&](int pSlot) {
    return ::vyk::testing::UIProbe::LabelText(*window->transform(), "Screen/SquadEdit/SquadInfoPanel/Slot" + std::to_string(pSlot) + "/Name");
  };
  // The mercenaries' references, which are their names in the sample world's English texts too.
  const std::vector<std::string> roster = {"Scout", "Ranger", "Gunner"};
  for (size_t i = 0; i < roster.size(); ++i) {
    const auto row = window->MercGridPanel->MercGridContexts.find(StringUtil::GetStringHash(roster[i]));
    ASSERT_NE(row, window->MercGridPanel->MercGridContexts.end()) << roster[i];
    ASSERT_NE(row->second.Get(), nullptr);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*row->second->gameObject(), "")) << "the row of " << roster[i];
    EXPECT_TRUE(RunUntil([&] { return slotName(static_cast<int>(i)) == roster[i]; }, 30))
        << "slot " << i << " shows \"" << slotName(static_cast<int>(i)) << "\"";
  }
  EXPECT_EQ(window->CombativeSquad->GetMemberMercIDs().size(), 3u) << "one squad holds the three";
  EXPECT_EQ(slotName(3), "") << "the fourth slot is empty";
  {
    using ::vyk::testing::UIProbe;
    const engine::Transform& root = *window->transform();
    // Over the roster: the squad's members counted against the most it takes.
    EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(root, "Screen/SquadEdit/Grid/MemberCount/Label") == "3/5"; }, 30))
        << UIProbe::LabelText(root, "Screen/SquadEdit/Grid/MemberCount/Label");
    const auto shownMark = [](const engine::Transform& pAt, const char* pPath) {
      engine::Transform* mark = pAt.Find(pPath);
      return mark != nullptr && mark->gameObject()->activeInHierarchy();
    };
    for (size_t i = 0; i < roster.size(); ++i) {
      const int32_t id = StringUtil::GetStringHash(roster[i]);
      const engine::Transform& row = *window->MercGridPanel->MercGridContexts.at(id)->transform();
      const std::string face = UIProbe::ShownSprite(row, "Portrait/HeadShot");
      ASSERT_FALSE(face.empty() || face.starts_with("(")) << roster[i] << "'s portrait shows " << face;
      // The roster row shows the mercenary's level, as its player's roster holds it.
      const std::string level = std::to_string(window->GetRoster()->GetMercenaryInstance(id)->Level());
      EXPECT_EQ(UIProbe::LabelText(row, "Level/Label"), level) << roster[i];
      // The first start's squad 0 holds it: the row marks it as in one saved squad, with one emblem.
      EXPECT_TRUE(shownMark(row, "InSquad/Mark")) << roster[i];
      EXPECT_FALSE(shownMark(row, "InSeveralSquads/Mark")) << roster[i];
      EXPECT_EQ(UIProbe::ShownChildren(*row.Find("Squads")).size(), 1u) << roster[i];
      EXPECT_EQ(UIProbe::ShownSprite(row, "Squads/Squad(Clone)/Icon/Image"), "icon_emblem_default") << "the default emblem's icon";
      // The member's slot: its face, its filled mark and its troops' capacity.
      const std::string slot = "Screen/SquadEdit/SquadInfoPanel/Slot" + std::to_string(i);
      EXPECT_EQ(UIProbe::ShownSprite(root, slot + "/HeadShot/Image"), face) << slot;
      EXPECT_TRUE(shownMark(root, (slot + "/Assigned/Mark").c_str())) << slot;
      EXPECT_FALSE(UIProbe::LabelText(root, slot + "/TroopCapacity/Label").empty()) << slot;
      // The unit its troops are of, by the unit's icon.
      const std::string unitIcon = UIProbe::ShownSprite(root, slot + "/TroopIcon/Image");
      EXPECT_TRUE(unitIcon.starts_with("icon_")) << slot << " shows the troops' unit as " << unitIcon;
      // Its card over its vehicle in the lanes: face, level and troops of the most it may lead.
      const auto entry = window->MercPositionPanel->PlayerSquadUIEntries.find(id);
      ASSERT_NE(entry, window->MercPositionPanel->PlayerSquadUIEntries.end()) << roster[i];
      PositionedMercUI* card = entry->second->VehicleGroupContainer->UIContainer.Get();
      ASSERT_NE(card, nullptr) << roster[i];
      EXPECT_TRUE(RunUntil([&] { return UIProbe::ShownSprite(*card->transform(), "HeadShot/Image") == face; }, 30))
          << roster[i] << "'s card shows " << UIProbe::ShownSprite(*card->transform(), "HeadShot/Image");
      EXPECT_EQ(UIProbe::LabelText(*card->transform(), "Level/Label"), level) << roster[i];
      const std::string troops = UIProbe::LabelText(*card->transform(), "Troops/Label");
      EXPECT_NE(troops.find('/'), std::string::npos) << roster[i] << "'s card shows troops \"" << troops << "\"";
      // Its spot in its lane shows its face.
      PositionedMercSpot* spot = window->MercPositionPanel->PlayerPositionLanesContainer->TryGetMercSpot(id);
      ASSERT_NE(spot, nullptr) << roster[i];
      EXPECT_EQ(UIProbe::ShownSprite(*spot->transform(), "Occupant/Mark/HeadShot/Image"), face) << roster[i];
    }
    EXPECT_FALSE(shownMark(root, "Screen/SquadEdit/SquadInfoPanel/Slot3/Assigned/Mark")) << "the fourth slot is empty";
  }
  // Each member's slot names the lane the member holds, in the sample world's English texts.
  const auto slotPosition = [&](int pSlot) {
    return ::vyk::testing::UIProbe::LabelText(*window->transform(), "Screen/SquadEdit/SquadInfoPanel/Slot" + std::to_string(pSlot) + "/Position");
  };
  for (int slot = 0; slot < 3; ++slot) {
    const std::string position = slotPosition(slot);
    EXPECT_TRUE(position == "Front" || position == "Middle" || position == "Rear") << "slot " << slot << " shows \"" << position << "\"";
  }
  // The squad's chart: the Scout's learnt "Barrage" falls in the world's two combat categories
  // (its "Burn" in "Armour", the poison it applies in "Infantry"); the Ranger and the Gunner have
  // no skills. One half-circle wedge each, the armour's (1.5 points at level 1) the full radius,
  // the infantry's (1 point) grown to the square root of two thirds; each shows its category's icon.
  engine::Transform* chartObject = window->transform()->Find("Screen/SquadEdit/PlayerGraph");
  ASSERT_NE(chartObject, nullptr);
  auto* chart = chartObject->gameObject()->GetComponent<RadarGraph>();
  ASSERT_NE(chart, nullptr);
  const auto shownSlices = [&] {
    std::vector<RadarGraphSlice*> shown;
    for (const auto& slice : chart->loadedSliceList) {
      if (slice.Get() != nullptr && slice->gameObject()->activeInHierarchy()) shown.push_back(slice.Get());
    }
    return shown;
  };
  const std::vector<std::pair<std::string, float>> wedges = {{"icon_category_armour", 1.0F},
                                                             {"icon_category_infantry", std::sqrt(1.0F / 1.5F)}};
  const auto drawn = [&] {
    std::vector<std::pair<std::string, float>> seen;
    for (RadarGraphSlice* slice : shownSlices()) {
      seen.emplace_back(::vyk::testing::UIProbe::ShownSprite(*slice->transform(), "Info/Icon"),
                        slice->RealFillRectTransform->localScale().x);
    }
    return seen;
  };
  const auto matches = [&] {
    const auto seen = drawn();
    if (seen.size() != wedges.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].first != wedges[i].first || std::fabs(seen[i].second - wedges[i].second) > 1e-4F) return false;
    }
    return true;
  };
  EXPECT_TRUE(RunUntil(matches, 30)) << [&] {
    std::string out;
    for (const auto& [icon, size] : drawn()) out += " " + icon + "@" + std::to_string(size);
    return "the chart draws:" + out;
  }();
  for (RadarGraphSlice* slice : shownSlices()) {
    EXPECT_FLOAT_EQ(slice->MaskFill, 0.5F) << "half the circle";
    // The wedge is drawn: its fill has a colour of its own.
    const engine::Vector4 colour = slice->RealFillRectTransform->gameObject()->GetComponent<engine::Image>()->color();
    EXPECT_GT(colour.w, 0.01F);
    EXPECT_FALSE(colour.x > 0.99F && colour.y > 0.99F && colour.z > 0.99F) << "not the plain white of an empty image";
  }

  // The second slot's press takes the Ranger out; the Gunner moves up into its slot.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "Screen/SquadEdit/SquadInfoPanel/Slot1"));
  EXPECT_TRUE(RunUntil([&] { return slotName(1) == "Gunner"; }, 30)) << "slot 1 shows \"" << slotName(1) << "\"";
  EXPECT_EQ(slotName(0), "Scout");
  EXPECT_EQ(slotName(2), "");
  EXPECT_FALSE(window->CombativeSquad->HasMember(StringUtil::GetStringHash("Ranger")));
}

// A finger on a roster portrait of the edit screen as the started client shows it, through the
// client's pointer module: moving up along the roster's scrolling list carries nothing and adds
// no one; moving sideways carries the portrait (the list holds still meanwhile), and dropped onto
// the rear lane the mercenary joins the squad.
TEST_F(SquadWindowInstallerTest, AFingerAlongTheRosterScrollsItAndOneMovingSidewaysCarriesAPortraitOntoALane) {
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  Stack()->OpenWindow(std::make_shared<SquadManagementUIData>());
  const auto takesTouches = [&] {
    SquadManagementUI* window = FindWindow();
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
           window->UIScreenStatefulObj->CurrentStateName() == "SquadView" && caster != nullptr && caster->enabled();
  };
  ASSERT_TRUE(RunUntil(takesTouches, 300)) << "started, with its input on";
  SquadManagementUI* window = FindWindow();
  ASSERT_TRUE(RunUntil([&] { return !window->PlayerSquads.empty(); }, 600)) << "the first start's squad is listed";
  ::vyk::testing::UIProbe::Tap(*window->transform()->Find("Screen/SquadView/NewSquadButton")->gameObject());
  ASSERT_TRUE(RunUntil([&] { return window->UIScreenStatefulObj->CurrentStateName() == "SquadEdit"; }, 30));
  engine::GameObject* portrait = nullptr;
  int32_t mercId = 0;
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& [id, entry] : window->MercGridPanel->MercGridContexts) {
      engine::Transform* found = entry.Get() != nullptr ? entry->transform()->Find("Portrait") : nullptr;
      if (found == nullptr || !found->gameObject()->activeInHierarchy() || window->CombativeSquad->HasMember(id)) continue;
      portrait = found->gameObject();
      mercId = id;
      return true;
    }
    return false;
  }, 60)) << [&] {
    std::string out;
    const auto document = container->Resolve<IPlayerDocumentManager>()->playerDoc();
    const auto table = container->Resolve<IGameData>()->Mercenaries();
    for (const auto& record : document->mercenaries->mercenaries) {
      const auto* row = table ? table->GetMercenaryFromId(record.id) : nullptr;
      out += std::to_string(record.id) + ":" + (row ? std::to_string(row->VehicleRole) : std::string("none")) + " ";
    }
    if (table) {
      out += "| table:";
      for (const auto* row : table->GetMercenaries({})) out += " " + row->Reference.value_or("?") + "=" + std::to_string(row->Id);
    }
    return out;
  }() << "the roster lists the player's mercenaries: " << window->MercGridPanel->MercGridContexts.size() << " entries (ready " << window->MercGridPanel->IsReady << "), "
           << window->CombativeSquad->GetMemberMercIDs().size() << " members";
  auto* draggable = portrait->GetComponent<UIDraggableObject>();
  auto* list = window->MercGridPanel->GetComponent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr) << "the roster scrolls";
  const engine::Vector2 start = ::vyk::testing::UIProbe::Centre(*portrait);
  ASSERT_FALSE(engine::EventSystem::RaycastAll(start).empty()) << "the portrait takes the finger";
  const auto touch = [&](engine::Vector2 pMove) {
    engine::Input::SetTouches({{0, start.x, start.y}});
    engine->Step(0.1F);
    for (int frame = 1; frame <= 3; ++frame) {
      const engine::Vector2 at = start + pMove * static_cast<float>(frame);
      engine::Input::SetTouches({{0, at.x, at.y}});
      engine->Step(0.1F);
    }
  };
  touch({0, 40});
  EXPECT_FALSE(draggable->IsBeingDragged()) << "along the list: a scroll";
  EXPECT_TRUE(list->enabled());
  engine::Input::SetTouches({});
  for (int frame = 0; frame < 3; ++frame) engine->Step(0.1F);
  EXPECT_FALSE(window->CombativeSquad->HasMember(mercId)) << "a scroll presses no row";

  touch({40, 0});
  ASSERT_TRUE(draggable->IsBeingDragged()) << "sideways: carried out of the list";
  EXPECT_FALSE(list->enabled()) << "the list holds still under the carried portrait";
  MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
  ASSERT_NE(lanes, nullptr);
  const engine::Vector2 from = start + engine::Vector2{120, 0};
  const engine::Vector2 rear = ::vyk::testing::UIProbe::Centre(*lanes->RearLane->GetLaneRect()->gameObject());
  for (int step = 1; step <= 5; ++step) {
    const engine::Vector2 at = from + (rear - from) * (static_cast<float>(step) / 5);
    engine::Input::SetTouches({{0, at.x, at.y}});
    engine->Step(0.1F);
  }
  engine::Input::SetTouches({});
  for (int frame = 0; frame < 4; ++frame) engine->Step(0.1F);
  EXPECT_FALSE(draggable->IsBeingDragged());
  EXPECT_TRUE(list->enabled()) << "the list scrolls again";
  EXPECT_TRUE(window->CombativeSquad->HasMember(mercId)) << "dropped onto a lane: in the squad";
}

// On the started client a finger holds the card of a member over its vehicle in the lanes and
// carries it. The sample world's player may not choose rows: dropped on another lane the member
// stays where it was; dropped on the roster it leaves the squad.
TEST_F(SquadWindowInstallerTest, AFingerCarriesAMembersLaneCardAndTheRosterTakesItBack) {
  using ::vyk::testing::UIProbe;
  using Position = network::servermessages::HeroArmyPosition;
  SquadManagementUI* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenANewSquadOnTheSampleWorld(window));
  const int32_t id = StringUtil::GetStringHash("Scout");
  ASSERT_TRUE(UIProbe::Press(*window->MercGridPanel->MercGridContexts.at(id)->gameObject(), ""));
  const auto slotName = [&] { return UIProbe::LabelText(*window->transform(), "Screen/SquadEdit/SquadInfoPanel/Slot0/Name"); };
  ASSERT_TRUE(RunUntil([&] { return slotName() == "Scout"; }, 30)) << "slot 0 shows \"" << slotName() << "\"";
  ASSERT_FALSE(window->MercPositionPanel->PlayerCanEditMercPositions);
  const Position row = window->CombativeSquad->GetMercCurrentPosition(id);
  MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
  const auto entry = window->MercPositionPanel->PlayerSquadUIEntries.find(id);
  ASSERT_NE(entry, window->MercPositionPanel->PlayerSquadUIEntries.end());
  PositionedMercUI* card = entry->second->VehicleGroupContainer->UIContainer.Get();
  ASSERT_NE(card, nullptr);
  engine::Transform* dragArea = card->transform()->Find("Drag");
  ASSERT_NE(dragArea, nullptr);
  const engine::Ref<UIDraggableObject> draggable(dragArea->gameObject()->GetComponent<UIDraggableObject>());
  ASSERT_NE(draggable.Get(), nullptr);
  // Held past the drag's hold time, carried in five steps onto pTarget and lifted.
  const auto carryOnto = [&](const engine::GameObject& pTarget) {
    const engine::Vector2 start = UIProbe::Centre(*dragArea->gameObject());
    ASSERT_FALSE(engine::EventSystem::RaycastAll(start).empty()) << "the card takes the finger";
    const engine::Vector2 end = UIProbe::Centre(pTarget);
    engine::Input::SetTouches({{0, start.x, start.y}});
    for (int frame = 0; frame < 3; ++frame) engine->Step(0.1F);
    ASSERT_TRUE(draggable->IsBeingDragged()) << "the held card is carried";
    for (int step = 1; step <= 5; ++step) {
      const engine::Vector2 at = start + (end - start) * (static_cast<float>(step) / 5);
      engine::Input::SetTouches({{0, at.x, at.y}});
      engine->Step(0.1F);
    }
    engine::Input::SetTouches({});
    for (int frame = 0; frame < 6; ++frame) engine->Step(0.1F);
  };
  const Position other = row == Position::Rear ? Position::Front : Position::Rear;
  ASSERT_NO_FATAL_FAILURE(carryOnto(*lanes->GetLaneOfPosition(other)->GetLaneRect()->gameObject()));
  EXPECT_EQ(window->CombativeSquad->GetMercCurrentPosition(id), row) << "without the privilege the member stays in its row";
  EXPECT_EQ(slotName(), "Scout");
  ASSERT_NE(draggable.Get(), nullptr);
  ASSERT_NO_FATAL_FAILURE(carryOnto(*window->MercGridPanel->DragTarget()->gameObject()));
  EXPECT_TRUE(RunUntil([&] { return !window->CombativeSquad->HasMember(id); }, 30)) << "the roster took it back";
  EXPECT_EQ(slotName(), "") << "its slot is empty";
}


// On the sample world's client each new squad confirmed is saved to the server at once, the whole
// squads blob with the new squad last; with ten squads kept the new squad control refuses an
// eleventh with the sample world's text; making the last squad the default defender moves its
// entry to the top of the list, marks it and saves the blob with that squad first.
TEST_F(SquadWindowInstallerTest, ConfirmedSquadsAreSavedToTheServerUpToTenAndTheDefaultDefenderGoesFirst) {
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  using ::vyk::testing::UIProbe;
  // The squads of the last blob the client sent, by id in its order.
  const auto savedIds = [&] {
    std::vector<int32_t> ids;
    nlohmann::ordered_json last;
    for (const auto& request : server->protocol.Received("PlayerKvsSetNetRequest")) {
      if (request.value("key", std::string()) == "PlayerSquadsContainer") last = request;
    }
    if (last.is_null()) return ids;
    const auto blob = nlohmann::ordered_json::parse(last.value("data", std::string("null")));
    if (!blob.contains("_data")) return ids;
    for (const auto& squad : blob["_data"]["squadsData"]) ids.push_back(squad.value("iD", -1));
    return ids;
  };
  Stack()->OpenWindow(std::make_shared<SquadManagementUIData>());
  ASSERT_TRUE(RunUntil([&] {
    SquadManagementUI* window = FindWindow();
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
           window->UIScreenStatefulObj->CurrentStateName() == "SquadView" && !window->PlayerSquads.empty() && caster != nullptr &&
           caster->enabled();
  }, 600)) << "the squads screen lists the first start's squad";
  SquadManagementUI* window = FindWindow();
  const auto screen = [&] { return window->UIScreenStatefulObj->CurrentStateName(); };
  const int32_t scout = StringUtil::GetStringHash("Scout");
  while (window->PlayerSquads.size() < 10) {
    const size_t before = window->PlayerSquads.size();
    ASSERT_TRUE(UIProbe::Press(*window->gameObject(), "Screen/SquadView/NewSquadButton"));
    ASSERT_TRUE(RunUntil([&] { return screen() == "SquadEdit" && window->MercGridPanel->MercGridContexts.contains(scout); }, 60));
    const int32_t id = window->CombativeSquad->ID();
    ASSERT_TRUE(UIProbe::Press(*window->MercGridPanel->MercGridContexts.at(scout)->gameObject(), ""));
    ASSERT_TRUE(RunUntil([&] { return window->CombativeSquad->HasMember(scout); }, 30));
    ASSERT_TRUE(UIProbe::Press(*window->gameObject(), "Screen/SquadEdit/ConfirmButton"));
    ASSERT_TRUE(RunUntil([&] { return screen() == "SquadView" && !savedIds().empty() && savedIds().back() == id; }, 120))
        << "squad " << id << " was saved last";
    ASSERT_EQ(savedIds().size(), before + 1);
    ASSERT_EQ(window->PlayerSquads.size(), before + 1);
  }
  EXPECT_EQ(UIProbe::LabelText(*window->transform(), "Screen/SquadView/NewSquadButton/Amount"), "10/10");
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), "Screen/SquadView/NewSquadButton"));
  EXPECT_TRUE(RunUntil([&] { return UIProbe::LabelText(*window->transform(), "QuickMessage/Message") ==
                                    "You already keep as many squads as you may."; }, 30))
      << UIProbe::LabelText(*window->transform(), "QuickMessage/Message");
  EXPECT_EQ(screen(), "SquadView");
  EXPECT_EQ(savedIds().size(), 10u) << "no eleventh squad";
  // The last squad becomes the default defender.
  const int32_t last = window->PlayerSquads.back()->ID();
  UIModelContextBase* entry = window->SquadPickerPanel->SquadContextsByID.at(last).Get();
  ASSERT_TRUE(UIProbe::Press(*entry->gameObject(), "Default"));
  ASSERT_TRUE(RunUntil([&] { return !savedIds().empty() && savedIds().front() == last; }, 120)) << "saved with the defender first";
  EXPECT_EQ(savedIds().size(), 10u);
  EXPECT_EQ(entry->transform()->GetSiblingIndex(), 0) << "its entry tops the list";
  EXPECT_TRUE(entry->transform()->Find("Defender/Mark")->gameObject()->activeSelf());
  const int32_t first = window->PlayerSquads.front()->ID();
  EXPECT_FALSE(window->SquadPickerPanel->SquadContextsByID.at(first)->transform()->Find("Defender/Mark")->gameObject()->activeSelf())
      << "the old default defender loses its mark";
}

}  // namespace
}  // namespace vyk::quillon
