// The base scene's parts: building models by type and level, the scene root's switches, the
// slots' attachment and taps, the glides of slots and props at the physics step, the published
// slot and selection records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/PlayerBaseContext.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/EnvironmentFXSettings.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/PlayerBaseSlot.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Shader.h"
#include "tests/base/BaseSceneFixture.h"

namespace vyk::quillon {
namespace {

using namespace basetesting;

class BaseSceneTest : public ::testing::Test {
 protected:
  // Templates are registered through static calls and not in this fixture, so they are cleared
  // here, while the engine member is still alive.
  void TearDown() override { engine::Resources::ClearTemplates(); }
  // Declared before the game data, so it is destroyed after it.
  engine::Engine engine;
  std::shared_ptr<BaseGameData> gameData = std::make_shared<BaseGameData>();
};

// --- models ---------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, TemplateNamesWriteTheLevelWithTwoDigitsAtTheFirstPlaceholder) {
  struct Case {
    const char* name;
    int32_t level;
    const char* expected;
  };
  // The level is padded to two digits but never cut: 1 gives "01" and 105 stays "105". Only the
  // first placeholder is replaced, and a name without one comes back unchanged whatever the level.
  for (const Case& c : {Case{"Farm_{Level}", 1, "Farm_01"}, Case{"Farm_{Level}", 12, "Farm_12"},
                        Case{"Farm_{Level}", 105, "Farm_105"}, Case{"{Level}_{Level}", 3, "03_{Level}"},
                        Case{"Farm", 4, "Farm"}}) {
    EXPECT_EQ(BuildingAssetManager::NameForLevel(c.name, c.level), c.expected) << c.name << " " << c.level;
  }
}

// The search starts at the level asked for and goes down. Level 2 has no Farm_02 and ends at
// Farm_01, and level 9 ends at Farm_03.
TEST_F(BaseSceneTest, ModelsComeFromTheHighestTemplateAtOrBelowTheLevel) {
  MakeModelTemplate("Farm_01");
  MakeModelTemplate("Farm_03");
  // This is the only mine model, and it lies above the level 1 asked for below. The search does
  // not go upwards, so that load fails.
  MakeModelTemplate("Mine_03");
  BuildingAssetManager models(gameData, nullptr, nullptr);
  std::vector<std::pair<std::string, int64_t>> made;
  // The results are read with no engine step in between, so the callback has to run before
  // LoadBuilding returns.
  const auto callback = [&made](engine::GameObject* pObject, int64_t pId) { made.emplace_back(pObject->name(), pId); };
  EXPECT_TRUE(models.LoadBuilding(FARM, 2, callback, -77));
  EXPECT_TRUE(models.LoadBuilding(FARM, 9, callback, 5));
  EXPECT_FALSE(models.LoadBuilding(FARM, 0, callback, 6)) << "level 0 makes nothing";
  EXPECT_FALSE(models.LoadBuilding(FARM, -3, callback, 6));
  EXPECT_FALSE(models.LoadBuilding(MINE, 1, callback, 7)) << "level 1 with only a level 3 model";
  EXPECT_FALSE(models.LoadBuilding(99, 1, callback, 8)) << "no display package";
  // The four failed loads did not call back either, or there would be more than two entries.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0], (std::pair<std::string, int64_t>{"Farm_01(Clone)", -77})) << "the id is passed through";
  EXPECT_EQ(made[1].first, "Farm_03(Clone)");
  // Two models of one template are two objects of one cached template.
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  models.LoadBuilding(FARM, 1, [&first](engine::GameObject* pObject, int64_t) { first = pObject; }, 1);
  // With the registry emptied between the two loads, the second can only succeed from what the
  // manager kept after the first.
  engine::Resources::ClearTemplates();
  models.LoadBuilding(FARM, 1, [&second](engine::GameObject* pObject, int64_t) { second = pObject; }, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr) << "found in the manager's own cache, not the resources again";
  EXPECT_NE(first, second);
  // The template was made inactive, yet the copy is active and stands at the top of the hierarchy.
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(second->transform()->parent(), nullptr);
}

// --- the scene root and the context -----------------------------------------------------------------

TEST_F(BaseSceneTest, TheRootSwitchesOnlyThePartsItHas) {
  BaseScene scene = BuildBaseScene();
  engine::GameObject* cameraObject = scene.camera->gameObject();
  // No environment rig is set at this point, so this call also shows that a missing rig is passed
  // over.
  scene.specifier->Activate(false);
  EXPECT_TRUE(cameraObject->activeSelf()) << "a controller without a main camera leaves its object alone";
  engine::GameObject* effects = engine::GameObject::Create("Effects");
  auto* rig = effects->AddComponent<EnvironmentFXSettings>();
  scene.specifier->SetEnvironmentFX(rig);
  scene.specifier->Activate(false);
  EXPECT_FALSE(effects->activeSelf());
  // The base's rig is the scenes' one lighting rig: showing the base again writes its values.
  rig->fogEnabled = true;
  // The values are written while the rig's object is off, so the shader globals checked below have
  // to come from Activate(true).
  rig->fogDensity = 0.25f;
  rig->ambientLight = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
  scene.specifier->Activate(true);
  EXPECT_TRUE(effects->activeSelf());
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_FogDensity"), 0.25f);
  const auto ambient = engine::Shader::GetGlobalColor("_AmbientColor");
  // The colour is an optional, empty if it was never set, so the test has to stop here before
  // reading through it.
  ASSERT_TRUE(ambient.has_value());
  EXPECT_FLOAT_EQ(ambient->b, 0.3f);
}

TEST_F(BaseSceneTest, DeactivatingTheBaseContextTurnsTheFogOffWithoutAScene) {
  // Fog is turned on first, so the check at the end cannot pass merely because fog was off all
  // along.
  engine::RenderSettings::SetFog(true);
  // The asset manager has a null scene root, so Deactivate has to turn the fog off without going
  // through a specifier.
  PlayerBaseContext context(nullptr, std::make_shared<SceneAssetManager>(gameData, nullptr), nullptr, nullptr);
  context.Deactivate([](library::IGameContext&) {});
  EXPECT_FALSE(engine::RenderSettings::fog());
}

// --- slots ----------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, ASlotAttachesOneBuildingAndOnlyWhenItsModelIsThere) {
  BaseScene scene = BuildBaseScene();
  PlayerBaseSlot slot(FIELD, scene.slots[0]);
  // The building has no model yet. It gets one below, before the call that does attach it.
  auto building = std::make_shared<PlayerBaseBuilding>(1, 1, FARM, 1);
  slot.AttachBuilding(building, true);
  EXPECT_FALSE(slot.IsThereBuildingAttached()) << "the ignore flag leaves the slot as it was";
  building->SetSceneObject(engine::GameObject::Create("Model"));
  // Moved away from the origin, so the zero local position below can only come from the
  // attachment.
  building->SceneObject()->transform()->SetPosition({3, 3, 3});
  slot.AttachBuilding(building, false);
  EXPECT_EQ(slot.AttachedBuilding(), building);
  EXPECT_EQ(building->SceneObject()->transform()->parent(), scene.slots[0]->transform());
  EXPECT_FLOAT_EQ(building->SceneObject()->transform()->localPosition().magnitude(), 0.0f);
  EXPECT_FALSE(scene.slots[0]->GetComponent<engine::BoxShapeCollider>()->enabled()) << "taps go to the building";
  slot.AttachBuilding(std::make_shared<PlayerBaseBuilding>(2, 1, FARM, 1), false);
  EXPECT_EQ(slot.AttachedBuilding(), building) << "a second building changes nothing";
  // The same building again: back on the slot at its centre.
  building->SceneObject()->transform()->SetParent(nullptr, true);
  // Taken off its parent and moved away, so attaching the building already held has to restore
  // both parent and position.
  building->SceneObject()->transform()->SetPosition({7, 0, 7});
  slot.AttachBuilding(building, false);
  EXPECT_EQ(building->SceneObject()->transform()->parent(), scene.slots[0]->transform());
  EXPECT_FLOAT_EQ(building->SceneObject()->transform()->localPosition().magnitude(), 0.0f);
  // The first call hands back the building and empties the slot, which also turns the slot's
  // collider on again.
  EXPECT_EQ(slot.DetachBuilding(), building);
  EXPECT_EQ(slot.DetachBuilding(), nullptr) << "nothing attached: null";
  EXPECT_TRUE(scene.slots[0]->GetComponent<engine::BoxShapeCollider>()->enabled());
  EXPECT_EQ(scene.slots[0]->InstanceId(), 1);
  // InstanceId follows the slot id when it changes, and a negative id is kept as it is.
  scene.slots[0]->SetSlotId(-5);
  EXPECT_EQ(scene.slots[0]->InstanceId(), -5);
}

TEST_F(BaseSceneTest, SlotsAndPropsGlideATenthOfTheRestPerPhysicsStep) {
  // The fixed step equals the frame length passed to Step, so each Step is meant to run one
  // physics step.
  engine.time().SetFixedDeltaTime(0.02);
  BaseScene scene = BuildBaseScene();
  PlayerBaseSlotHandler* slot = scene.slots[0];
  slot->transform()->SetPosition({0, 0, 0});
  // Move takes its first tenth without waiting for physics: 0 becomes 0.1. The next step adds a
  // tenth of the remaining 0.9, which gives 0.19.
  slot->Move({1, 0, 0});
  EXPECT_NEAR(slot->transform()->position().x, 0.1f, 1e-5f) << "the first step at once";
  engine.Step(0.02f);
  EXPECT_NEAR(slot->transform()->position().x, 0.19f, 1e-5f);
  slot->Move({0, 0, 2});
  engine.Step(0.02f);
  const engine::Vector3 now = slot->transform()->position();
  EXPECT_GT(now.z, 0.0f) << "the new target replaces the old one";
  // Tenths of the rest only come near the target: from 2 away, 200 steps still leave about 2 x
  // 0.9^200, or 1.4e-9. The exact comparison below therefore needs the glide to end by being set
  // onto the target.
  for (int i = 0; i < 200; ++i) engine.Step(0.02f);
  EXPECT_EQ(slot->transform()->position().z, 2.0f) << "lands exactly on the target";
  // Save while gliding: on the target at once.
  slot->Move({5, 0, 0});
  slot->Save("graph");
  // No engine step lies between Move and this check, so Save itself has to finish the glide.
  EXPECT_EQ(slot->transform()->position().x, 5.0f);

  engine::GameObject* propObject = engine::GameObject::Create("Prop");
  auto* prop = propObject->AddComponent<BasePropHandler>();
  prop->Move({0, 0, 1});
  // Stops as soon as the prop has arrived. The limit of 200 makes a glide that never ends fail the
  // next check instead of hanging the test.
  for (int i = 0; i < 200 && prop->transform()->position().z != 1.0f; ++i) engine.Step(0.02f);
  EXPECT_EQ(prop->transform()->position().z, 1.0f);
  prop->Delete();
  EXPECT_FALSE(propObject->IsDestroyed()) << "a prop without a layout entry stays";
}

TEST_F(BaseSceneTest, TheSelectionRecordKeepsOneTypedTarget) {
  PlayerBaseSelectionSharedDataInternal selection;
  BaseScene scene = BuildBaseScene();
  auto slot = std::make_shared<PlayerBaseSlot>(FIELD, scene.slots[0]);
  // The building's id 9 differs from the slot's id 1, so IsBuildingSelected tells which of the two
  // the record holds.
  auto building = std::make_shared<PlayerBaseBuilding>(9, 1, FARM, 1);
  const SceneObjectInputData input{scene.slots[0]->transform(), nullptr};
  selection.SetSlotSelection(slot, input, true);
  EXPECT_TRUE(selection.HasSelection());
  EXPECT_TRUE(selection.IsBuildingSelected(1)) << "the slot's id";
  selection.SetBuildingSelection(building, input, true);
  // Choosing a building drops the slot chosen before, so there is never a selected slot beside a
  // selected building here.
  EXPECT_EQ(selection.SelectedSlot(), nullptr);
  EXPECT_TRUE(selection.IsBuildingSelected(9));
  EXPECT_FALSE(selection.IsBuildingSelected(1));
  // The building passed here has id 3 while 9 is selected: a deselection clears the record without
  // comparing the two.
  selection.SetBuildingSelection(std::make_shared<PlayerBaseBuilding>(3, 3, FARM, 1), input, false);
  EXPECT_FALSE(selection.HasSelection()) << "a deselection clears every typed target";
  EXPECT_EQ(selection.SelectionInputData(), SceneObjectInputData::Empty());
  // Selected() and the typed targets are kept apart. HasSelection looks at the typed ones only,
  // while ResetSelection clears the generic one as well.
  selection.SetSelected(building, input, true);
  EXPECT_FALSE(selection.HasSelection()) << "the generic target is not a typed one";
  selection.ResetSelection();
  EXPECT_EQ(selection.Selected(), nullptr);
}

TEST_F(BaseSceneTest, SlotRecordsCountFreeAndUsedSlotsByTheTable) {
  BaseScene scene = BuildBaseScene();
  auto slots = std::make_shared<PlayerBaseSlotMap>();
  // The record shares the slot map with the test, so slots added later show up without any
  // refresh.
  PlayerBaseSlotSharedDataInternal record(slots, gameData);
  // Nothing is registered yet, so the first FIELD id of the table is free and all four FIELD slots
  // count as available.
  EXPECT_EQ(record.GetAvailableSlotOfType(FIELD), 1);
  EXPECT_EQ(record.GetAvailableSlotCountForType(FIELD), 4);
  for (size_t i = 0; i < scene.slots.size(); ++i) {
    // Registers slots 1 to 3 and leaves slot 4 of the table without an entry.
    slots->insert_or_assign(scene.slots[i]->SlotId(), std::make_shared<PlayerBaseSlot>(FIELD, scene.slots[i]));
  }
  // The slot takes a building only once it has a scene object, so an empty one is made for it.
  auto model = std::make_shared<PlayerBaseBuilding>(1, 1, FARM, 1);
  model->SetSceneObject(engine::GameObject::Create("Model"));
  (*slots->TryGet(1))->AttachBuilding(model, false);
  // The two queries differ. This one looks for a table id with no entry in the map and passes over
  // the empty slots 2 and 3. The count takes the table's four FIELD slots less those holding a
  // building, 4 - 1 = 3.
  EXPECT_EQ(record.GetAvailableSlotOfType(FIELD), 4) << "the first table slot without a registered slot";
  EXPECT_EQ(record.GetAvailableSlotCountForType(FIELD), 3) << "four in the table, one taken";
  EXPECT_EQ(record.GetUsedSlotsCountForType(FIELD), 1);
  // Returns the registered slots, taken or empty, so slot 4 of the table is not among them.
  EXPECT_EQ(record.GetSlotsOfType(FIELD).size(), 3u);
  // The YARD slot is in the table but not registered: there is no slot object to return, yet its
  // id 9 counts as available.
  EXPECT_EQ(record.GetSlotOfType(YARD), nullptr);
  EXPECT_EQ(record.GetAvailableSlotOfType(YARD), 9);
  // There is no scene object for slot 4, so slot 1's handler stands in. The lookup goes by the map
  // key, which is 4.
  slots->insert_or_assign(4, std::make_shared<PlayerBaseSlot>(FIELD, scene.slots[0]));
  EXPECT_EQ(record.GetAvailableSlotOfType(FIELD), -1) << "every table slot is registered, some empty";
}

TEST_F(BaseSceneTest, TheBuildingRecordAnswersFromTheMapWhenAsked) {
  auto buildings = std::make_shared<PlayerBaseBuildingMap>();
  // Built over an empty map: the lookups give null, the highest level -1, and an empty list of
  // requirements counts as met.
  PlayerBaseSharedDataInternal record(buildings, gameData);
  EXPECT_EQ(record.GetNextCompletedBuilding(), nullptr);
  EXPECT_EQ(record.GetNextDemolishedBuilding(), nullptr);
  EXPECT_EQ(record.GetHighestBuildingLevel(FARM), -1);
  EXPECT_FALSE(record.HasAnyBuildingForType(FARM));
  EXPECT_TRUE(record.AreRequirementsMet({}));
  // Level 0 with an end time is a first construction still running. The building below is at level
  // 3 with an upgrade running, and the mine has no upgrade (-1) but a demolition that ends at 20.
  buildings->insert_or_assign(1, std::make_shared<PlayerBaseBuilding>(1, 1, FARM, 0, 50.0f));
  buildings->insert_or_assign(2, std::make_shared<PlayerBaseBuilding>(2, 2, FARM, 3, 50.0f));
  buildings->insert_or_assign(3, std::make_shared<PlayerBaseBuilding>(3, 3, MINE, 2, -1.0f, 20.0f));
  EXPECT_EQ(record.GetNextCompletedBuilding()->UniqueId(), 1) << "of equal ends the first met";
  EXPECT_EQ(record.GetNextDemolishedBuilding()->UniqueId(), 3);
  // The count from level 0 includes the construction, so both farms are in it. The constructed
  // count leaves out level 0, so one remains.
  EXPECT_EQ(record.GetBuildingCount(FARM, 0), 2);
  EXPECT_EQ(record.GetConstructedBuildingCount(FARM), 1) << "a construction is not yet a building";
  EXPECT_EQ(record.GetHighestBuildingLevel(FARM), 3);
  // A requirement reads type, lowest level, quantity. One farm of level 3 is there, so this is
  // met. The next asks for two farms of at least level 1 and fails, because the other farm is
  // still at level 0.
  EXPECT_TRUE(record.IsRequirementMet({FARM, 3, 1}));
  EXPECT_FALSE(record.IsRequirementMet({FARM, 1, 2}));
  EXPECT_TRUE(record.IsRequirementMet({MINE, 9, 0})) << "quantity 0 is always met";
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> busy;
  record.GetAllBusyBuildings(busy);
  // Upgrades and demolitions both make a building busy, so the two farms and the mine are all
  // listed.
  EXPECT_EQ(busy.size(), 3u);
}

}  // namespace
}  // namespace vyk::quillon
