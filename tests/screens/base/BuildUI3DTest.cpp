// The construction stage on hand-driven time: the arrows' wrap-around, the neighbours, the texts of
// a building without production and the model loads of the change phase.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/scene/IBuildingAssetManager.h"
#include "data/core/BuildingGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/base/BuildUI3D.h"
#include "screens/base/ConstructionStageUI.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

// Runs a construction stage over four building types that share one slot type and checks which
// entry each ring position shows, the angle the ring heads for and the models it asks for. The
// fixture copies the window from a template, hands the stage its tables and a recording model
// manager, and then calls Init, which already selects and loads. The tests go on from there with
// arrow presses and explicit Step calls, so the seconds that pass are the ones written in the
// test.
constexpr int32_t FIELD = 2;

// Types 10, 11, 12, 13 stand on the field; none produces anything.
class StageTables final : public testing::NullGameData {
 public:
  StageTables() {
    data::BuildingDataStorage storage;
    storage.buildings.emplace();
    // The order of this list fixes the entry numbers the tests rely on: entry 0 is type 10 and
    // entry 3 is type 13, whose name reference NAME_13 reads "Mill".
    for (int32_t type : {10, 11, 12, 13}) {
      data::BuildingData row;
      row.Type = type;
      row.SlotType = FIELD;
      row.DisplayPackage.emplace();
      row.DisplayPackage->contents.try_emplace("LocNameReference", "NAME_" + std::to_string(type));
      storage.buildings->push_back(row);
    }
    table = std::make_shared<BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return table; }
  std::shared_ptr<const BuildingGameData> table;
};

class RecordingModels final : public IBuildingAssetManager {
 public:
  // Answers inside the call: the request is noted, then the callback runs with no building and the
  // caller's own id before true is returned. The order of the list is therefore the order of the
  // requests, and no frame has to pass for an answer.
  bool LoadBuilding(int32_t pType, int32_t pLevel, const BuildingLoadedCallback& pCallback, int64_t pId) override {
    loads.push_back({pType, pLevel});
    pCallback(nullptr, pId);
    return true;
  }
  PlayerBaseSceneSpecifier* SceneSpecifier() const override { return nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  std::vector<std::pair<int32_t, int32_t>> loads;
};

class BuildUI3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseTexts({{"NAME_10", "Farm"}, {"NAME_11", "Mine"}, {"NAME_12", "Well"}, {"NAME_13", "Mill"}, {"PER_HOUR_SYMBOL", "{0}/h"}});
    // The stage as the construction stage window builds it, copied as a window is from its
    // template: the copy acts on its own parts.
    engine::GameObject* original = engine::GameObject::CreateUI("StageWindow");
    ConstructionStageUI::BuildStage(original);
    // The template is destroyed right after the copy, so a label or building reference still
    // pointing into the template would not belong to this window. The first test checks that with
    // IsChildOf.
    window = engine::Instantiate(original);
    engine::Destroy(original);
    stage = window->transform()->Find(ConstructionStageUI::STAGE)->gameObject()->GetComponent<BuildUI3D>();
    // Both dependencies are set before Init because Init uses them at once: one load is already
    // recorded when SetUp ends.
    stage->gameData = tables;
    stage->buildingAssetManager = models;
    stage->Init([this](int32_t pType) { infos.push_back(pType); }, FIELD, 0);
  }
  // A press of one of the stage's arrows, as a player's finger.
  bool PressArrow(bool pRight) const { return ::vyk::testing::UIProbe::Press(*window, pRight ? "Stage/RightArrow" : "Stage/LeftArrow"); }
  // The texts sit behind static calls of GameText and would outlast this fixture, so they are
  // cleared for the next test.
  void TearDown() override { GameText::Clear(); }

  // Declared ahead of the other members, so it is constructed before them and destroyed after
  // them.
  engine::Engine engineLoop;
  std::shared_ptr<StageTables> tables = std::make_shared<StageTables>();
  std::shared_ptr<RecordingModels> models = std::make_shared<RecordingModels>();
  engine::GameObject* window = nullptr;
  BuildUI3D* stage = nullptr;
  std::vector<int32_t> infos;
};

TEST_F(BuildUI3DTest, InitSelectsPositionThree_AndLoadsItsEntryAtLevelOne) {
  EXPECT_EQ(stage->SelectedBuildingID(), 3);
  ASSERT_EQ(models->loads.size(), 1U);
  EXPECT_EQ(models->loads[0], (std::pair<int32_t, int32_t>{13, 1})) << "position 3 shows list entry 3";
  EXPECT_EQ(infos, std::vector<int32_t>{13});
  EXPECT_EQ(stage->SelectedNameLabel->text(), "Mill");
  // With position 3 of four entries selected, the left neighbour is entry 2, type 12, and the
  // right one is entry 4 wrapped to 0, type 10.
  EXPECT_EQ(stage->LeftBuildingNameLabel->text(), "Well");
  EXPECT_EQ(stage->RightBuildingNameLabel->text(), "Farm") << "the right neighbour wraps to entry 0";
  EXPECT_EQ(stage->SelectedStatLabel->text(), "0/h") << "no resource production";
  EXPECT_EQ(stage->SelectedBuildingIcon->sprite(), "NoImage");
  EXPECT_EQ(stage->GetSideType(99, true), 10) << "an unknown type gives entry 0";
  for (engine::Text* label : {stage->SelectedNameLabel.Get(), stage->LeftBuildingNameLabel.Get(), stage->RightBuildingNameLabel.Get()}) {
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->transform()->IsChildOf(window->transform())) << "the copy's own labels";
  }
  EXPECT_TRUE(stage->BigBuilding_3->transform()->IsChildOf(window->transform()));
}

TEST_F(BuildUI3DTest, TheArrowsWrapAround) {
  struct Case {
    bool right;
    int32_t position;
    float wanted;
  } cases[] = {{false, 2, -30.0F}, {false, 1, -60.0F}, {false, 4, 30.0F}, {true, 1, -60.0F}, {true, 2, -30.0F}};
  // The presses build on each other on one stage: 3 goes left to 2, 1 and then 4, and right again
  // to 1 and 2. The wanted angle is 30 degrees for each position away from 3, so position 1 gives
  // (1 - 3) * 30 = -60 and position 4 gives 30.
  for (const auto& c : cases) {
    ASSERT_TRUE(PressArrow(c.right));
    EXPECT_EQ(stage->SelectedBuildingID(), c.position);
    EXPECT_FLOAT_EQ(stage->AngleWanted(), c.wanted) << c.position;
    EXPECT_TRUE(stage->IsBuildingChanged());
  }
}

TEST_F(BuildUI3DTest, TheRingTurnsTowardItsAngle_AndTheChangePhaseLoadsTheSelectedBuilding) {
  ASSERT_TRUE(PressArrow(false));  // position 2, -30
  // The ring starts at 0 and heads for -30; after 0.1 s it has covered 0.6 of that, which is -18.
  stage->Step(0.1F);
  EXPECT_NEAR(stage->NewAngle(), -18.0F, 1e-3F) << "0.6 of the way";
  // Brings the total to 0.8 s, past the 0.75 s of the change phase. The load of type 12 comes on
  // top of the one Init made, hence two loads.
  stage->Step(0.7F);
  EXPECT_FALSE(stage->IsBuildingChanged()) << "0.75 s later the phase ends";
  ASSERT_EQ(models->loads.size(), 2U);
  EXPECT_EQ(models->loads[1], (std::pair<int32_t, int32_t>{12, 1})) << "position 2 shows entry 2";
}

}  // namespace
}  // namespace vyk::quillon
