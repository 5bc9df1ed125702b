// The information window's model panel on its own: which view's root shows the model, the
// template's relative scale and offset on the graphics, the parent's scale with and without
// anchors, and a model that arrives after the panel is gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ambience/TemplateScaleDeclarator.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseBuildingAnchors.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/BuildingDataStorage.h"
#include "screens/base/InfoUI3D.h"

namespace vyk::quillon {
namespace {

// Makes a model with a graphics part; the test decorates it and chooses when it is handed over.
class Models final : public IBuildingAssetManager {
 public:
  // Records the request, builds the model, lets the test decorate it, and then either calls back
  // before returning or keeps the call for later. The result is true in both cases, so the caller
  // can't tell a held model by it.
  bool LoadBuilding(int32_t pType, int32_t pLevel, const BuildingLoadedCallback& pCallback, int64_t pId) override {
    loads.emplace_back(pType, pLevel);
    engine::GameObject* model = engine::GameObject::Create("Tower");
    engine::GameObject* graphics = engine::GameObject::Create("Graphics");
    graphics->transform()->SetParent(model->transform(), false);
    // The graphics' own scale of 3 differs from every scale the tests expect, so a panel that kept
    // it would be noticed.
    graphics->transform()->SetLocalScale({3.0F, 3.0F, 3.0F});
    model->AddComponent<PlayerBaseBuildingGraphicsHandler>()->graphicsParent = graphics->transform();
    // The decoration comes before the hand-over because the panel reads the declarators and
    // anchors from the model it is given.
    if (decorate) decorate(model);
    if (hold) {
      // Callback, model and id are captured by copy, so the stored call still works after
      // LoadBuilding has returned and its reference parameter is gone.
      held = [pCallback, model, pId] { pCallback(model, pId); };
    } else {
      pCallback(model, pId);
    }
    return true;
  }
  PlayerBaseSceneSpecifier* SceneSpecifier() const override { return nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  std::vector<std::pair<int32_t, int32_t>> loads;
  std::function<void(engine::GameObject*)> decorate;
  bool hold = false;
  std::function<void()> held;
};

class InfoUI3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = engine::GameObject::Create("Building3D")->AddComponent<InfoUI3D>();
    // Makes one named root under the panel. The four roots are separate objects, so a model placed
    // under the wrong view's root fails the parent checks.
    const auto root = [&](const char* pName) {
      engine::GameObject* made = engine::GameObject::Create(pName);
      made->transform()->SetParent(panel->transform(), false);
      return made->transform();
    };
    panel->InfoModelRoot = root("InfoModelRoot");
    panel->UpgradeModelRoot = root("UpgradeModelRoot");
    panel->InfoBuildingModelRoot = root("InfoBuildingModelRoot");
    panel->UpgradeBuildingModelRoot = root("UpgradeBuildingModelRoot");
    panel->buildingAssetManager = models;
    tower.Type = 8;
  }

  engine::Engine engine;
  std::shared_ptr<Models> models = std::make_shared<Models>();
  InfoUI3D* panel = nullptr;
  data::BuildingData tower;
};

TEST_F(InfoUI3DTest, EachViewShowsTheModelUnderItsOwnRoot_WithTheTemplatesScaleAndOffset) {
  models->decorate = [](engine::GameObject* pModel) {
    pModel->AddComponent<TemplateScaleDeclarator>()->RelativeScale = 1.5F;
    pModel->AddComponent<TemplatePosOffsetDeclarator>()->posOffset = {0.0F, -2.0F, 1.0F};
  };
  panel->SetBuildingUpgrade(tower, 3);
  EXPECT_EQ(models->loads, (std::vector<std::pair<int32_t, int32_t>>{{8, 3}}));
  engine::GameObject* shown = panel->ShownModel();
  ASSERT_NE(shown, nullptr);
  // The panel shows the graphics part, renamed after its model, and not the whole loaded object.
  EXPECT_EQ(shown->name(), "Tower(Graphic)");
  EXPECT_EQ(shown->transform()->parent(), panel->UpgradeBuildingModelRoot.Get());
  EXPECT_TRUE(panel->UpgradeModelRoot->gameObject()->activeSelf());
  EXPECT_FALSE(panel->InfoModelRoot->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 1.5F) << "the template's relative scale, not the graphics' own";
  EXPECT_FLOAT_EQ(shown->transform()->localPosition().y, -2.0F);
  EXPECT_FLOAT_EQ(shown->transform()->localPosition().z, 1.0F);
  EXPECT_FLOAT_EQ(panel->UpgradeBuildingModelRoot->localScale().x, 0.32F) << "no anchors: the default scale";

  // The new decoration replaces the earlier one, so the second model has anchors but no scale or
  // offset declarator.
  models->decorate = [](engine::GameObject* pModel) { pModel->AddComponent<PlayerBaseBuildingAnchors>()->MenuSize = 400.0F; };
  // The reference turns false once its object is destroyed, which a raw pointer could not tell.
  engine::Ref<engine::GameObject> first(shown);
  panel->SetBuildingInfo(tower, 0);
  // The step gives the removal of the first model time to take effect before it is checked.
  engine.Step(0.1F);
  EXPECT_FALSE(first) << "one model at a time";
  EXPECT_EQ(models->loads.back(), std::make_pair(8, 1)) << "level 0 shows level 1";
  ASSERT_NE(panel->ShownModel(), nullptr);
  EXPECT_EQ(panel->ShownModel()->transform()->parent(), panel->InfoBuildingModelRoot.Get());
  EXPECT_FLOAT_EQ(panel->ShownModel()->transform()->localScale().x, 1.0F) << "no declarator: scale 1";
  EXPECT_NEAR(panel->InfoBuildingModelRoot->localScale().x, 0.5F, 1e-5) << "menu size 400";
  EXPECT_TRUE(panel->InfoModelRoot->gameObject()->activeSelf());
  EXPECT_FALSE(panel->UpgradeModelRoot->gameObject()->activeSelf());
}

TEST_F(InfoUI3DTest, AModelArrivingAfterThePanelIsGoneIsDestroyed) {
  models->hold = true;
  panel->SetBuildingInfo(tower, 2);
  ASSERT_TRUE(models->held);
  // The panel is destroyed at once, while its callback is still waiting, so the call that follows
  // runs with no panel left to take the model.
  engine::DestroyImmediate(panel->gameObject());
  models->held();
  engine.Step(0.1F);
  // Both names are looked for: the loaded object under its own, and the graphics part under the
  // name it gets when shown. Neither may be left in the scene.
  EXPECT_EQ(engine::GameObject::Find("Tower"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Tower(Graphic)"), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
