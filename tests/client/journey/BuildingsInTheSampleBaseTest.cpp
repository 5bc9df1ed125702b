// The sample base's buildings as the running client holds them: the whole client against the
// local server's sample world. The published buildings record answers what the windows, the HUD
// and the scripts ask of it (counts by slot type, the constructions the player may start, the
// buildings that run a shop) from the sample tables and the sample player's base; a finger on
// the farm's model selects the farm and opens its radial menu. The layout editor, opened from
// the HUD's edit control: while it is open the headquarters takes no tap; a finger on the farm
// gives the farm to the editor, whose moves glide the farm's slot and store the slot's pose; the
// editor's destroy control and its prompt remove the farm (a movable building) by an instant
// demolition whose success takes the slot's place from the layout; once the editor is closed
// the headquarters takes taps again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/MainHUDData.h"
#include "base/IPlayerBaseManager.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "base/SceneObjectInputHandler.h"
#include "base/model/BasePlayerPrefs.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/HQConstruction.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "core/IDataCenter.h"
#include "data/core/SlotGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/hud/MainHud.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The sample player's buildings: the headquarters at level 5 on slot 0, the farm on slot 14
// (their unique ids are their slots), whose upgrade from level 1 to 2 runs for 8 s from the start.
constexpr int64_t HEADQUARTERS = 0;
constexpr int64_t FARM = 14;
// The repair bay (level 1) on flexible slot 21, which runs the repair shop.
constexpr int64_t REPAIR_BAY = 21;

class BuildingsInTheSampleBase : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("BuildingsInTheSampleBase", "buildings-in-the-sample-base");
  }
  void TearDown() override { EndSession(30); }
  std::shared_ptr<PlayerBaseSharedData> Buildings() const {
    auto center = client->Container().TryResolve<library::IDataCenter>();
    return center ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  }
  size_t Sent(const std::string& pClass) const { return server->protocol.Received(pClass).size(); }
};

TEST_F(BuildingsInTheSampleBase, TheRecordAnswersFromTheSampleBase_AndTheFarmTakesATapAndTheEditorsOperations) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  auto manager = client->Container().Resolve<IPlayerBaseManager>();
  ASSERT_TRUE(client->RunUntil([&] {
    const auto farm = manager->GetBuildingAttachedToSlot(static_cast<int32_t>(FARM));
    const auto headquarters = manager->GetBuildingAttachedToSlot(static_cast<int32_t>(HEADQUARTERS));
    return farm != nullptr && farm->SceneObject() != nullptr && headquarters != nullptr && headquarters->SceneObject() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the sample buildings stand on their slots with their models";
  const auto record = Buildings();
  ASSERT_NE(record, nullptr);
  auto* center = client->Container().Resolve<library::IDataCenter>().get();

  // The sample tables (tests/support/sample_world/TSVs): slots 1, 4 and 14 are field slots, 0, 21
  // and 22 flexible ones, slot 2 the vehicle depot's own; of the building rows only the mine (a
  // field building), the headquarters (a flexible one) and the depot are not movable, and their
  // first levels need no condition;
  // the farm runs "FarmShop" from level 2; the player variable "BaseSupply" is 2.
  auto gameData = client->Container().Resolve<IGameData>();
  const int32_t field = gameData->Slots()->GetSlotType(14);
  const int32_t flexible = gameData->Slots()->GetSlotType(0);
  ASSERT_NE(field, -1);
  ASSERT_NE(flexible, -1);
  ASSERT_NE(field, flexible);
  EXPECT_EQ(gameData->Slots()->GetSlotType(1), field);
  EXPECT_EQ(gameData->Slots()->GetSlotType(21), flexible);
  const auto shops = [&](bool pIncludeRepair) {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> found;
    record->GetManufacturingBuildings(found, pIncludeRepair);
    std::vector<int64_t> ids;
    for (const auto& building : found) ids.push_back(building->UniqueId());
    return ids;
  };
  const auto farm = record->GetBuilding(FARM);
  ASSERT_NE(farm, nullptr);
  // Three free constructions over the supply of 2: the mine (two field slots without a building),
  // the headquarters and the repair bay (one free flexible slot, 22, beside the repair bay's 21);
  // the depot's one slot holds it, and the farm and the watchtower are movable.
  EXPECT_EQ(record->GetNumberOfAvailableConstructions(center), 5);
  EXPECT_EQ(record->GetNumberOfAvailableConstructions(nullptr), 0) << "no data centre, nothing to count";
  EXPECT_EQ(record->GetBuildingCountForSlotType(flexible, center, 5), 1) << "the headquarters on slot 0";
  EXPECT_EQ(record->GetBuildingCountForSlotType(flexible, center, 6), 0);
  EXPECT_EQ(record->GetBuildingCountForSlotType(field, center, 1), 1) << "the farm on slot 14";
  if (farm->BuildingLevel() == 1) {
    EXPECT_EQ(record->GetBuildingCountForSlotType(field, center, 2), 0);
    EXPECT_EQ(shops(false), std::vector<int64_t>{}) << "the farm runs no shop at level 1";
  }
  ASSERT_TRUE(client->RunUntil([&] { return farm->BuildingLevel() == 2 && !farm->IsBeingUpgraded(); }, WALL_CLOCK_BOUND))
      << "the farm's upgrade ends";
  EXPECT_EQ(record->GetBuildingCountForSlotType(field, center, 2), 1);
  EXPECT_EQ(shops(false), std::vector<int64_t>{FARM}) << "the farm runs its shop at level 2";
  EXPECT_EQ(shops(true), (std::vector<int64_t>{FARM, REPAIR_BAY})) << "the repair bay runs its repair shop";
  EXPECT_EQ(record->GetNumberOfAvailableConstructions(center), 5);

  // A finger on the farm's model selects the farm and opens its radial menu.
  engine::GameObject* model = farm->SceneObject();
  ASSERT_NE(model, nullptr);
  auto* farmInput = model->GetComponent<PlayerBaseBuildingInputHandler>();
  ASSERT_NE(farmInput, nullptr) << "the farm's model carries the building's touch handler";
  auto* headquartersInput = record->GetBuilding(HEADQUARTERS)->SceneObject()->GetComponent<PlayerBaseBuildingInputHandler>();
  ASSERT_NE(headquartersInput, nullptr);
  ASSERT_TRUE(client->TapSceneObject(*model)) << "the farm cannot be tapped";
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow("RadialMenu") != nullptr; }, 30)) << "the tap opened no radial menu";
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), farmInput);
  const auto selection = center->GetData<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::DATA_KEY);
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(selection->SelectedBuilding(), nullptr);
  EXPECT_EQ(selection->SelectedBuilding()->UniqueId(), FARM);
  EXPECT_TRUE(selection->IsBuildingSelected(FARM));
  // The selected farm blinks: its graphics draw with the selection shader.
  auto* farmGraphics = model->GetComponent<PlayerBaseBuildingGraphicsHandler>();
  ASSERT_NE(farmGraphics, nullptr);
  ASSERT_NE(farmGraphics->Graphics(), nullptr);
  auto* farmRenderer = farmGraphics->Graphics()->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(farmRenderer, nullptr);
  const auto drawnWith = [&]() -> std::string {
    const auto& material = farmRenderer->sharedMaterialObject();
    return material && material->shader() ? material->shader()->name() : std::string("(none)");
  };
  EXPECT_EQ(drawnWith(), PlayerBaseBuildingGraphicsHandler::SELECTION_SHADER) << "the selected farm does not blink";
  // Letting go of the farm closes its menu and puts its own look back.
  SceneObjectInputHandler::ClearSelection();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow("RadialMenu") == nullptr; }, 30)) << "letting go closes the menu";
  EXPECT_EQ(drawnWith(), PlayerBaseBuildingGraphicsHandler::BLINKABLE_SHADER) << "the farm still blinks once let go";
  engine::Transform* slot = farmInput->MoveableRoot();
  ASSERT_NE(slot, nullptr);
  auto* slotHandler = slot->gameObject()->GetComponent<PlayerBaseSlotHandler>();
  ASSERT_NE(slotHandler, nullptr) << "the farm's slot moves, not its model";
  EXPECT_EQ(slotHandler->SlotId(), FARM);
  EXPECT_EQ(farmInput->InstanceId(), FARM);
  EXPECT_TRUE(farmInput->CanDelete()) << "the sample farm is movable";
  EXPECT_FALSE(headquartersInput->CanDelete()) << "the sample headquarters is not";

  // The layout editor from the HUD's edit control, and its own control for editing the placed
  // buildings.
  engine::GameObject* headquarters = record->GetBuilding(HEADQUARTERS)->SceneObject();
  auto* guard = headquarters->GetComponent<HQClickableHandler>();
  ASSERT_NE(guard, nullptr);
  engine::Collider* headquartersBox = guard->targetCollider.Get();
  ASSERT_NE(headquartersBox, nullptr);
  EXPECT_TRUE(headquartersBox->enabled());
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_NE(hud, nullptr) << client->WindowStacks();
  const size_t linesBefore = log.Size();
  ASSERT_TRUE(client->PressWhenReady(*hud, MainHud::EDIT_BASE_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* open = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
    return open != nullptr && open->DidInitialize();
  }, WALL_CLOCK_BOUND)) << client->WindowStacks();
  auto* editor = client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME);
  const std::string buttons = std::string(BaseBuilderUI::BUTTONS) + "/";
  // What the editor shows a player: the tray while nothing is held, confirm and cancel while
  // editing, the destroy control only once a removable object is held.
  const auto shown = [&](const std::string& pPath) {
    engine::Transform* found = editor->transform()->Find(pPath);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  };
  client->RunFrames(2);
  EXPECT_TRUE(shown(BaseBuilderUI::TRAY_CONTEXT)) << "the opened editor hides its tray";
  EXPECT_FALSE(shown(buttons + BaseBuilderUI::CONFIRM_BUTTON)) << "confirm shows with nothing to confirm";
  EXPECT_FALSE(shown(buttons + BaseBuilderUI::CANCEL_BUTTON)) << "cancel shows with nothing to cancel";
  EXPECT_FALSE(shown(buttons + BaseBuilderUI::DEMOLISH_BUTTON)) << "the destroy control shows with nothing held";
  EXPECT_FALSE(client->CanPress(*editor, buttons + BaseBuilderUI::DEMOLISH_BUTTON)) << "a hidden destroy control takes a press";
  ASSERT_TRUE(client->PressWhenReady(*editor, buttons + BaseBuilderUI::EDIT_BASE_BUTTON, 30));
  client->RunFrames(2);
  EXPECT_FALSE(shown(BaseBuilderUI::TRAY_CONTEXT)) << "editing the placed objects keeps the tray";
  EXPECT_TRUE(shown(buttons + BaseBuilderUI::CONFIRM_BUTTON));
  EXPECT_TRUE(shown(buttons + BaseBuilderUI::CANCEL_BUTTON));
  EXPECT_FALSE(shown(buttons + BaseBuilderUI::DEMOLISH_BUTTON)) << "the destroy control shows before anything is held";

  // While the editor is open the headquarters takes no tap: its box is off, and a finger on it
  // gives the editor nothing to edit.
  EXPECT_FALSE(headquartersBox->enabled()) << "the editor's opening guards the headquarters";
  EXPECT_EQ(log.CountSince(linesBefore, "has no layer"), 0U) << "the guard asked a stack for a layer it does not have";
  ASSERT_TRUE(client->TapSceneObject(*headquarters));
  client->RunFrames(2);
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr) << "the tap on the headquarters reached it";
  ASSERT_NE(SceneObjectInputHandler::CurrentSelection(), nullptr);
  EXPECT_NE(SceneObjectInputHandler::CurrentSelection(), headquartersInput) << "the finger falls through to what lies behind";

  // A finger on the farm gives it to the editor, which starts from where its slot stands (the
  // first tap lets go of the ground the finger fell on through the headquarters, the second
  // selects the farm).
  ASSERT_TRUE(client->TapSceneObject(*model));
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  ASSERT_TRUE(client->TapSceneObject(*model));
  ASSERT_TRUE(client->RunUntil([&] { return BaseBuilderCursor::SelectedObject() == farmInput; }, 30)) << "the editor did not take the farm";
  client->RunFrames(2);
  EXPECT_TRUE(shown(buttons + BaseBuilderUI::DEMOLISH_BUTTON)) << "the held farm shows no destroy control";
  EXPECT_FALSE(shown(BaseBuilderUI::TRAY_CONTEXT));
  const engine::Vector3 from = slot->position();
  EXPECT_FLOAT_EQ(farmInput->GridSnappedPosition().x, from.x);
  EXPECT_FLOAT_EQ(farmInput->GridSnappedPosition().z, from.z);

  // A finger on the cursor's touch area, where the player sees it over the farm, drags the farm
  // (which follows the point the cursor's finger offset above the finger): the farm's slot glides
  // to the new place; the editor's confirm control saves the slot there at once, stores the
  // slot's pose in the layout and lets the farm go.
  auto* cursor = editor->GetComponentInChildren<BaseBuilderCursor>(true);
  ASSERT_NE(cursor, nullptr);
  engine::Image* touchArea = cursor->InputTarget.Get();
  ASSERT_NE(touchArea, nullptr);
  const engine::Vector2 grip = testing::UIProbe::Centre(*touchArea->gameObject());
  const std::vector<engine::Image*> under = engine::EventSystem::RaycastAll(grip);
  ASSERT_FALSE(under.empty()) << "nothing under the cursor's touch area at " << grip.x << ", " << grip.y;
  ASSERT_EQ(under.front(), touchArea) << "the finger meets " << under.front()->gameObject()->name() << " first";
  auto cameras = center->GetData<CameraSharedData>(CameraSharedData::BASE_KEY);
  engine::Camera* view = cameras != nullptr ? cameras->MainCamera() : nullptr;
  ASSERT_NE(view, nullptr);
  constexpr int FINGER = 5;
  engine::Input::SetTouches({engine::TouchPoint{FINGER, grip.x, grip.y}});
  client->Frame();
  // The first free spot a few cells away (the other buildings' footprints take some).
  const engine::Vector3 lift = cursor->FingerDragOffset * cursor->FingerOffsetScale();
  for (const engine::Vector3 step : {engine::Vector3{4, 0, 2}, engine::Vector3{-4, 0, -2}, engine::Vector3{6, 0, 0},
                                     engine::Vector3{-6, 0, 0}, engine::Vector3{0, 0, 6}, engine::Vector3{0, 0, -6}}) {
    const engine::Vector3 seen = view->WorldToScreenPoint(from + step);
    engine::Input::SetTouches({engine::TouchPoint{FINGER, seen.x - lift.x, seen.y - lift.y}});
    client->RunFrames(2);
    if (cursor->IsValidPlacement() == BaseBuilderCursor::ValidPlacementLevel::Valid) break;
  }
  engine::Input::SetTouches({});
  ASSERT_EQ(cursor->IsValidPlacement(), BaseBuilderCursor::ValidPlacementLevel::Valid) << "no free spot near the farm";
  const engine::Vector3 to = farmInput->GridSnappedPosition();
  ASSERT_GT((to - from).magnitude(), 1.0F) << "the finger did not move the farm";
  client->Frame();
  EXPECT_GT((slot->position() - from).magnitude(), 1e-3F) << "the slot does not glide";
  EXPECT_GT((to - slot->position()).magnitude(), 1e-3F) << "still gliding";
  ASSERT_TRUE(client->Press(*editor, buttons + BaseBuilderUI::CONFIRM_BUTTON));
  EXPECT_FLOAT_EQ(slot->position().x, to.x);
  EXPECT_FLOAT_EQ(slot->position().z, to.z);
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr) << "the confirmed farm is let go";
  const auto entry = farmInput->GetPref();
  ASSERT_NE(entry, nullptr) << "the slot's pose is in the layout";
  EXPECT_EQ(entry, manager->GetBuildingPref(static_cast<int32_t>(FARM)));
  PlayerBaseSceneSpecifier* root = client->Container().Resolve<IBuildingAssetManager>()->SceneSpecifier();
  ASSERT_NE(root, nullptr);
  const engine::Vector3 stored = root->transform()->TransformPoint(entry->position.ToVector3());
  EXPECT_NEAR(stored.x, to.x, 1e-3F);
  EXPECT_NEAR(stored.z, to.z, 1e-3F);

  // A finger on the farm gives it to the editor again.
  for (int tap = 0; tap < 2 && BaseBuilderCursor::SelectedObject() != farmInput; ++tap) {
    ASSERT_TRUE(client->TapSceneObject(*model));
    client->RunFrames(2);
  }
  ASSERT_EQ(BaseBuilderCursor::SelectedObject(), farmInput) << "the editor did not take the farm again";
  client->RunFrames(2);

  // Removing: the editor's destroy control on the farm it holds and the prompt's demolish
  // button; the farm goes once the server reports its instant demolition, and its slot's place
  // with it.
  ASSERT_EQ(BaseBuilderCursor::SelectedObject(), farmInput);
  ASSERT_TRUE(client->Press(*editor, buttons + BaseBuilderUI::DEMOLISH_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<PromptUI>("PromptUI") != nullptr; }, 30)) << client->WindowStacks();
  client->RunFrames(2);
  auto* prompt = client->Find<PromptUI>("PromptUI");
  PromptButton* demolish = nullptr;
  for (PromptButton* button : prompt->Buttons()) {
    if (button->Type() == PromptButtonType::Positive && button->IsShowing()) demolish = button;
  }
  ASSERT_NE(demolish, nullptr) << "the prompt has no demolish button";
  EXPECT_EQ(Sent("InstantDemolishBuildingNetRequest"), 0U) << "nothing goes before the prompt's answer";
  ASSERT_TRUE(testing::UIProbe::Press(*demolish->gameObject(), ""));
  ASSERT_TRUE(client->RunUntil([&] { return record->GetBuilding(FARM) == nullptr; }, WALL_CLOCK_BOUND)) << "the farm stays";
  const auto sent = server->protocol.Received("InstantDemolishBuildingNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].value("buildingId", int64_t{-1}), FARM) << sent[0].dump();
  EXPECT_EQ(manager->GetBuildingPref(static_cast<int32_t>(FARM)), nullptr) << "the slot's place went with the farm";

  // The editor's back control closes it; the headquarters takes taps again.
  ASSERT_EQ(client->Find<BaseBuilderUI>(BaseBuilderUIData::SCENE_NAME), editor) << client->WindowStacks();
  ASSERT_TRUE(testing::UIProbe::Press(*editor->gameObject(), "TitleBar/Back"));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(BaseBuilderUIData::SCENE_NAME) == nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  EXPECT_TRUE(headquartersBox->enabled()) << "the editor's closing gives the headquarters its tap back";
  client->RunFrames(3);
  ASSERT_TRUE(client->TapSceneObject(*headquarters));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow("RadialMenu") != nullptr; }, 30)) << "the headquarters took no tap";
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), headquartersInput);
  EXPECT_NE(record->GetBuilding(HEADQUARTERS), nullptr);
  // Its field slot is free again: one more free slot for the mine changes nothing of the count.
  EXPECT_EQ(record->GetBuildingCountForSlotType(field, center, 1), 0);
  EXPECT_EQ(record->GetNumberOfAvailableConstructions(center), 5);
  EXPECT_EQ(shops(true), std::vector<int64_t>{REPAIR_BAY}) << "the repair bay's shop is left";
}

}  // namespace
}  // namespace vyk::quillon::journey
