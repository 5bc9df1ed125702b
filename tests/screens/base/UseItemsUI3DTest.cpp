// The building preview panel: its labels, the one model it keeps, the model's scale with and
// without building anchors, and a model that never arrives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseBuildingAnchors.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "data/text/GameText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "screens/base/UseItemsUI3D.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

// Hands out a model with a graphics part (and anchors of the given menu size when above 0), or
// keeps the callback when told to.
class Models final : public IBuildingAssetManager {
 public:
  // Notes the request before anything else, so loads has it even when no model follows. Otherwise
  // the callback runs before the return, and a test can look at the shown model right after
  // SetModelBuilding.
  bool LoadBuilding(int32_t pType, int32_t pLevel, const BuildingLoadedCallback& pCallback, int64_t pId) override {
    loads.emplace_back(pType, pLevel);
    // True without a callback: the load counts as started, but nothing arrives.
    if (never) return true;
    // Level 4 gives "Farm_04", the start of the name the test expects on the shown graphics.
    engine::GameObject* model = engine::GameObject::Create("Farm_0" + std::to_string(pLevel));
    engine::GameObject* graphics = engine::GameObject::Create("Graphics");
    graphics->transform()->SetParent(model->transform(), false);
    // A scale other than 1, so the test can see that the panel sets the graphics back to 1.
    graphics->transform()->SetLocalScale({2.0F, 2.0F, 2.0F});
    model->AddComponent<PlayerBaseBuildingGraphicsHandler>()->graphicsParent = graphics->transform();
    // At 0 the model has no anchors at all, which is the case for the default scale.
    if (menuSize > 0) model->AddComponent<PlayerBaseBuildingAnchors>()->MenuSize = menuSize;
    pCallback(model, pId);
    return true;
  }
  PlayerBaseSceneSpecifier* SceneSpecifier() const override { return nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  std::vector<std::pair<int32_t, int32_t>> loads;
  float menuSize = 0;
  bool never = false;
};

class UseItemsUI3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseTexts({{"FARM", "Farm"}, {"LEVEL_SHORT_TEXT", "Lv."}});
    // A negative answer means that no layer has the name yet; only then is layer 21 given it.
    if (engine::LayerMask::NameToLayer(UseItemsUI3D::RENDER_STAGE_LAYER) < 0) engine::LayerMask::SetLayerName(21, UseItemsUI3D::RENDER_STAGE_LAYER);
    panel = engine::GameObject::Create("Preview")->AddComponent<UseItemsUI3D>();
    panel->ModelRoot = engine::GameObject::Create("ModelRoot")->transform();
    panel->BuildingInfoRoot = engine::GameObject::Create("Info");
    panel->BuildingInfoBackdropRoot = engine::GameObject::Create("Backdrop");
    panel->BuildingNameLabel = engine::GameObject::CreateUI("Name")->AddComponent<engine::Text>();
    panel->BuildingLevelLabel = engine::GameObject::CreateUI("Level")->AddComponent<engine::Text>();
    panel->BuildingNextLevelLabel = engine::GameObject::CreateUI("Next")->AddComponent<engine::Text>();
    panel->BuildingAssetManager = models;
    farm.Type = 3;
    // The package is optional and has to exist before its contents are written.
    farm.DisplayPackage.emplace();
    farm.DisplayPackage->contents["LocNameReference"] = std::string("FARM");
  }
  void TearDown() override { GameText::Clear(); }

  // Declared first, so it exists before any object is created and is destroyed after the other
  // members.
  engine::Engine engine;
  std::shared_ptr<Models> models = std::make_shared<Models>();
  UseItemsUI3D* panel = nullptr;
  data::BuildingData farm;
};

TEST_F(UseItemsUI3DTest, TheModelsGraphicsAreShownUnderTheRootAtTheDefaultScale_AndTheRestIsDropped) {
  panel->SetModelBuilding(farm, 4);
  EXPECT_EQ(models->loads, (std::vector<std::pair<int32_t, int32_t>>{{3, 4}}));
  EXPECT_EQ(panel->BuildingNameLabel->text(), "Farm");
  EXPECT_EQ(panel->BuildingLevelLabel->text(), "Lv. 4");
  // The next level is the requested one plus one: 4 gives "Lv. 5".
  EXPECT_EQ(panel->BuildingNextLevelLabel->text(), "Lv. 5");
  EXPECT_TRUE(panel->BuildingInfoRoot->activeSelf());
  engine::GameObject* shown = panel->ShownModel();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "Farm_04(Graphic)");
  EXPECT_EQ(shown->transform()->parent(), panel->ModelRoot.Get());
  // The 2 the fake set is gone, so the size on show comes from ModelRoot's scale alone.
  EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 1.0F);
  EXPECT_EQ(shown->layer(), engine::LayerMask::NameToLayer(UseItemsUI3D::RENDER_STAGE_LAYER));
  EXPECT_FLOAT_EQ(panel->ModelRoot->localScale().x, 0.32F) << "no anchors: the default scale";

  // The reference turns empty when its object is destroyed, which a raw pointer could not tell.
  engine::Ref<engine::GameObject> first(shown);
  panel->SetModelBuilding(farm, 5);
  // The replaced model is looked for only after a step, which lets its destruction take effect.
  engine.Step(0.1F);
  EXPECT_FALSE(first) << "one model at a time";
  ASSERT_NE(panel->ShownModel(), nullptr);
  panel->Reset();
  engine.Step(0.1F);
  EXPECT_EQ(panel->ShownModel(), nullptr);
  EXPECT_FALSE(panel->BuildingInfoRoot->activeSelf());
  EXPECT_FALSE(panel->BuildingInfoBackdropRoot->activeSelf());
}

TEST_F(UseItemsUI3DTest, AnchorsScaleTheModelByTheirMenuSize) {
  // The four pairs lie on one line, 0.98 less 0.0012 for each unit of menu size: 400 gives 0.98 -
  // 0.48 = 0.5, and 150 gives 0.98 - 0.18 = 0.8.
  const std::pair<float, float> cases[] = {{250.0F, 0.68F}, {400.0F, 0.5F}, {650.0F, 0.2F}, {150.0F, 0.8F}};
  for (const auto& [menu, scale] : cases) {
    SCOPED_TRACE(menu);
    models->menuSize = menu;
    // The same panel is used for all sizes, so each new model has to replace the scale the last
    // one left.
    panel->SetModelBuilding(farm, 1);
    EXPECT_NEAR(panel->ModelRoot->localScale().x, scale, 1e-5);
  }
}

TEST_F(UseItemsUI3DTest, AModelThatNeverArrivesLeavesThePanelEmptyWithItsLabels) {
  models->never = true;
  panel->SetModelBuilding(farm, 2);
  EXPECT_EQ(panel->ShownModel(), nullptr);
  // The labels and the info root do not wait for the model; they are set by the request itself.
  EXPECT_TRUE(panel->BuildingInfoRoot->activeSelf());
  EXPECT_EQ(panel->BuildingLevelLabel->text(), "Lv. 2");
}

}  // namespace
}  // namespace vyk::quillon
