// The radial menu's buttons on a building of the player's base under the player's finger: the
// whole client against the local server's sample world. A tap on the headquarters' model (level
// 5 of 6) opens its menu: its upgrade opens the headquarters' window in its upgrade view, its level
// details open the pop-up with its level table, and its base edit opens the layout editor editing
// it (the headquarters held, the editor's confirm and cancel shown).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/IPlayerBaseManager.h"
#include "base/SceneObjectInputHandler.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/RadialMenu.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/base/InfoUI.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::journey {
namespace {

using ::vyk::testing::UIProbe;

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The sample player's headquarters on slot 0 (its unique id is its slot), level 5.
constexpr int64_t HEADQUARTERS = 0;

class BuildingMenuButtonsInTheBase : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("BuildingMenuButtonsInTheBase", "building-menu-buttons-in-the-base"); }
  void TearDown() override { EndSession(400); }

  // Taps the headquarters' model until its menu is open, then presses the ring button pName
  // (shown with the name pShown).
  void PressOnTheMenu(const std::string& pName, const std::string& pShown) {
    auto manager = client->Container().Resolve<IPlayerBaseManager>();
    const auto building = manager->GetBuildingAttachedToSlot(static_cast<int32_t>(HEADQUARTERS));
    ASSERT_NE(building, nullptr);
    engine::GameObject* model = building->SceneObject();
    ASSERT_NE(model, nullptr);
    radial::RadialMenuUI* menu = nullptr;
    const auto open = [&] {
      menu = client->Find<radial::RadialMenuUI>("RadialMenu");
      const auto data = menu != nullptr ? std::dynamic_pointer_cast<RadialMenuData>(menu->WindowData()) : nullptr;
      return data != nullptr && data->InfoType == RadialMenuInfoType::Building && data->DataID == HEADQUARTERS;
    };
    ASSERT_TRUE(client->RunUntil([&] {
      if (open()) return true;
      client->TapSceneObject(*model);
      client->RunFrames(10);
      return open();
    }, 300)) << "the tap on the headquarters opened no menu on it; " << client->WindowStacks();
    UIModelContextBase* button = nullptr;
    ASSERT_TRUE(client->RunUntil([&] {
      button = RingButton(*menu, pName);
      return button != nullptr && client->CanPress(*menu, "ScreenSpaceCanvas/Content/Buttons/" + button->gameObject()->name());
    }, 300)) << "the headquarters' menu offers no pressable " << pName << " but" << Ring(*menu) << "; " << client->WindowStacks();
    EXPECT_EQ(ButtonName(*button), pShown) << pName;
    client->RunFrames(10);  // past the press throttle of a menu window pressed a moment ago
    ASSERT_TRUE(UIProbe::Press(*button->gameObject(), "")) << pName;
  }

  // Closes the window of scene pScene and whatever menu is left, then waits out the menu's press
  // throttle.
  void CloseWindowAndMenu(const std::string& pScene) {
    IWindowUI* window = client->FindWindow(pScene);
    const auto data = window != nullptr ? window->WindowData() : nullptr;
    if (data && data->WindowStack()) data->WindowStack()->CloseTo(pScene, data->WindowStackLayer(), true);
    ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(pScene) == nullptr; }, 120)) << client->WindowStacks();
    SceneObjectInputHandler::ClearSelection();
    if (auto* open = client->Find<radial::RadialMenuUI>("RadialMenu")) open->CloseWindow();
    client->RunFrames(40);
  }
};

TEST_F(BuildingMenuButtonsInTheBase, TheHeadquartersMenuOpensItsUpgradeViewItsLevelDetailsAndTheEditorOnIt) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto center = client->Container().Resolve<library::IDataCenter>();
  const auto record = center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(client->RunUntil([&] {
    const auto building = record->GetBuilding(HEADQUARTERS);
    return building != nullptr && building->BuildingLevel() == 5 && !building->IsBeingUpgraded() && building->SceneObject() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the headquarters does not stand at level 5";
  client->RunFrames(20);
  const size_t errorsBefore = ErrorCount();

  // The upgrade: the headquarters' window in its upgrade view.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu("OpenUpgradeScreen", "Upgrade"));
  InfoUI* info = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    info = client->Find<InfoUI>(InfoUIData::SCENE_NAME);
    return info != nullptr && info->HasRunDelayedStartup();
  }, 300)) << "the upgrade opened no building window; " << client->WindowStacks();
  EXPECT_EQ(info->BuildingUid(), HEADQUARTERS);
  InfoUIBuildingInfo* panel = info->buildingInfo.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->BuildingUpgradeRoot && panel->BuildingInfoRoot);
  EXPECT_TRUE(panel->BuildingUpgradeRoot->activeInHierarchy()) << "the window does not show its upgrade view";
  EXPECT_FALSE(panel->BuildingInfoRoot->activeInHierarchy()) << "the window shows its information view";
  ASSERT_TRUE(panel->BuildingNameLabel);
  EXPECT_EQ(panel->BuildingNameLabel->text(), "Headquarters");
  ASSERT_NO_FATAL_FAILURE(CloseWindowAndMenu(InfoUIData::SCENE_NAME));

  // The level details: the pop-up with the headquarters' level table.
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu("OpenLevelInfo", "Level Info"));
  VariableContentUI* popup = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    popup = client->FindOfType<VariableContentUI>();
    return popup != nullptr && popup->Contents() != nullptr && popup->Contents()->gameObject()->activeInHierarchy();
  }, 300)) << "the level details opened no pop-up; " << client->WindowStacks();
  const auto popupData = std::dynamic_pointer_cast<VariableContentUIData>(popup->WindowData());
  ASSERT_NE(popupData, nullptr);
  EXPECT_EQ(popupData->contentReference, InfoUI::LEVEL_DETAILS_CONTENT);
  engine::Transform* table = popup->Contents()->transform()->Find("LevelTable");
  ASSERT_NE(table, nullptr) << "the pop-up shows no level table";
  // The table's cells, as the player reads them: the current level among them.
  std::string cells;
  ASSERT_TRUE(client->RunUntil([&] {
    cells.clear();
    for (engine::Text* text : table->gameObject()->GetComponentsInChildren<engine::Text>()) {
      if (text->gameObject()->activeInHierarchy() && !text->text().empty()) cells += "[" + text->text() + "]";
    }
    return cells.find("[5]") != std::string::npos;
  }, 120)) << "the level table reads " << cells;
  const std::string popupScene = popup->WindowData()->WindowSceneName();
  ASSERT_NO_FATAL_FAILURE(CloseWindowAndMenu(popupScene));

  // The base edit: the layout editor editing the headquarters.
  auto* input = record->GetBuilding(HEADQUARTERS)->SceneObject()->GetComponent<PlayerBaseBuildingInputHandler>();
  ASSERT_NE(input, nullptr);
  ASSERT_NO_FATAL_FAILURE(PressOnTheMenu("EditBase", "Edit Base"));
  BaseBuilderUI* editor = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    editor = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
    return editor != nullptr && editor->DidInitialize();
  }, WALL_CLOCK_BOUND)) << "the base edit opened no editor; " << client->WindowStacks();
  EXPECT_TRUE(client->RunUntil([&] { return BaseBuilderCursor::SelectedObject() == input; }, 60))
      << "the editor does not hold the headquarters";
  const std::string buttons = std::string(BaseBuilderUI::BUTTONS) + "/";
  const auto shown = [&](const std::string& pPath) {
    engine::Transform* found = editor->transform()->Find(pPath);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  };
  client->RunFrames(2);
  EXPECT_TRUE(shown(buttons + BaseBuilderUI::CONFIRM_BUTTON)) << "the editor shows no confirm";
  EXPECT_TRUE(shown(buttons + BaseBuilderUI::CANCEL_BUTTON)) << "the editor shows no cancel";
  EXPECT_FALSE(shown(BaseBuilderUI::TRAY_CONTEXT)) << "the editor shows its tray while editing";
  EXPECT_EQ(ErrorCount(), errorsBefore) << (ErrorCount() > errorsBefore ? ErrorsSince(errorsBefore).front() : std::string());
}

}  // namespace
}  // namespace vyk::quillon::journey
