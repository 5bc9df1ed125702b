// The designers' preview scenes as the developer client opens them: each scene built by its
// registered builder, started by its own reduced installer over the client's shipped bundles
// (the imported sample world), and driven through its inputs and buttons.

#include <gtest/gtest.h>

#if defined(VYK_DEBUG) && defined(VYK_CLIENT_BUNDLES_DIR)

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/DesignPreviewInstaller.h"
#include "client/installer/LightweightInstaller.h"
#include "client/world/DesignPreviewScenes.h"
#include "logic/preview/ProbabilityTreeDemo.h"
#include "logic/preview/SimulationGameData.h"
#include "logic/preview/SkillDemo.h"
#include "core/Value.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon {
namespace {

using ::vyk::testing::UIProbe;

class DesignPreviewScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameText::Reset();
    settings->builtInBundlesFolder = VYK_CLIENT_BUNDLES_DIR;
    DesignPreviewInstaller::RegisterScenes(*container, settings);
  }
  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    GameText::Reset();
  }

  // Opens the scene (its installer starts as it is built).
  void Load(const char* pScene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(pScene).IsValid());
    auto* context = engine::GameObject::Find(DesignPreviewScenes::SCENE_CONTEXT);
    ASSERT_NE(context, nullptr);
    installer = context->GetComponent<LightweightInstaller>();
    ASSERT_NE(installer, nullptr);
    EXPECT_FALSE(installer->IsFinished());
  }
  // Runs frames until the scene's installer has finished (bounded), and one more.
  void WaitUntilLoaded() {
    ASSERT_TRUE(testing::RunFramesUntil(*engine, [this] { return installer->IsFinished(); }, 600, std::chrono::seconds(60)));
    Frame();
  }
  void Frame() { engine->Step(1.0F / 30); }

  // What a player does to a text input: types the text into the emptied field and closes the
  // keyboard (the edit ends).
  static bool EndEdit(std::string_view pPath, std::string_view pText) {
    auto* object = UIProbe::Find(pPath);
    auto* input = object ? object->GetComponent<engine::InputField>() : nullptr;
    if (input == nullptr) return false;
    input->SetTextWithoutNotify("");
    if (!pText.empty() && !input->Type(pText)) return false;
    input->onEndEdit.Invoke(input->text());
    return true;
  }
  // The texts of the labels of each item below the container at pPath, item by item.
  static std::vector<std::vector<std::string>> Items(std::string_view pPath) {
    std::vector<std::vector<std::string>> items;
    auto* container = UIProbe::Find(pPath);
    if (container == nullptr) return items;
    for (int i = 0; i < container->transform()->childCount(); ++i) {
      auto& texts = items.emplace_back();
      for (auto* text : container->transform()->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Text>()) {
        if (text->gameObject()->activeInHierarchy()) texts.push_back(text->text());
      }
    }
    return items;
  }

  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  std::unique_ptr<di::Container> container = std::make_unique<di::Container>();
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
  LightweightInstaller* installer = nullptr;
};

// The tree viewer: loading until the installer is done, then a typed tree name lays the tree out
// (columns are depths, every leaf its own row), and the buttons show a draw and the chances.
//
// HarvestGift of the sample world (Count 1, no duplicates): CommonLoot (weight 80: Food 70 with
// 500 x 3, Item_Speedup_5m 30 with 2) and RareLoot (weight 20: CommonLoot again, weight 50, Count
// 2 with duplicates; Item_Gems_Pack 50 with 1). Laid out: nine nodes, five rows, four columns.
TEST_F(DesignPreviewScenesTest, TheProbabilityTreeSceneLaysOutDrawsAndShowsTheChancesOfATypedTree) {
  Load(DesignPreviewScenes::PROBABILITY_TREE_SCENE);
  EXPECT_TRUE(UIProbe::Find("ProbabilityTreeDemo/Loading")->activeSelf());
  EXPECT_FALSE(UIProbe::Find("ProbabilityTreeDemo/Results")->activeSelf());
  ASSERT_TRUE(EndEdit("ProbabilityTreeDemo/TreeName", "HarvestGift"));
  EXPECT_EQ(UIProbe::LabelText("ProbabilityTreeDemo/InputTitle"), "Invalid Reference") << "nothing is loaded yet";
  WaitUntilLoaded();
  EXPECT_FALSE(UIProbe::Find("ProbabilityTreeDemo/Loading")->activeSelf());

  ASSERT_TRUE(EndEdit("ProbabilityTreeDemo/TreeName", "NoSuchTree"));
  EXPECT_EQ(UIProbe::LabelText("ProbabilityTreeDemo/InputTitle"), "Invalid Reference");
  auto* start = UIProbe::Find("ProbabilityTreeDemo/TreeView/Content/TreeStart")->transform();
  EXPECT_EQ(start->childCount(), 0);

  ASSERT_TRUE(EndEdit("ProbabilityTreeDemo/TreeName", "HarvestGift"));
  EXPECT_EQ(UIProbe::LabelText("ProbabilityTreeDemo/InputTitle"), "Valid Reference");
  ASSERT_EQ(start->childCount(), 9);
  const auto size =
      dynamic_cast<engine::RectTransform*>(UIProbe::Find("ProbabilityTreeDemo/TreeView/Content")->transform())->sizeDelta();
  EXPECT_FLOAT_EQ(size.x, 4 * DesignPreviewScenes::NODE_WIDTH);
  EXPECT_FLOAT_EQ(size.y, 5 * DesignPreviewScenes::NODE_HEIGHT);
  // The Gems leaf: depth 2, the fifth row.
  auto* gems = start->GetChild(8);
  EXPECT_EQ(gems->Find("Name")->gameObject()->GetComponent<engine::Text>()->text(), "Item_Gems_Pack");
  EXPECT_FLOAT_EQ(gems->localPosition().x, 2 * DesignPreviewScenes::NODE_WIDTH);
  EXPECT_FLOAT_EQ(gems->localPosition().y, -4 * DesignPreviewScenes::NODE_HEIGHT);

  // One pass at each level: 0.8 x 0.7, 0.8 x 0.3, 0.2 x 0.5 x 0.7, 0.2 x 0.5 x 0.3, 0.2 x 0.5;
  // the inner CommonLoot draws twice, so at most two results.
  ASSERT_TRUE(UIProbe::Press("ProbabilityTreeDemo/GenerateChances"));
  EXPECT_TRUE(UIProbe::Find("ProbabilityTreeDemo/Results")->activeSelf());
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Items("ProbabilityTreeDemo/Results/Content"),
            (std::vector<Lines>{{"Max Returns: 2"},
                                {"Type: Resource", "Name: Food", "Value: 1500", "Chance: 56.0000%"},
                                {"Type: InventoryItem", "Name: Item_Speedup_5m", "Value: 2", "Chance: 24.0000%"},
                                {"Type: Resource", "Name: Food", "Value: 1500", "Chance: 7.0000%"},
                                {"Type: InventoryItem", "Name: Item_Speedup_5m", "Value: 2", "Chance: 3.0000%"},
                                {"Type: InventoryItem", "Name: Item_Gems_Pack", "Value: 1", "Chance: 10.0000%"}}));

  ASSERT_TRUE(UIProbe::Press("ProbabilityTreeDemo/GenerateResults"));
  const auto draw = Items("ProbabilityTreeDemo/Results/Content");
  ASSERT_GE(draw.size(), 1u);
  ASSERT_LE(draw.size(), 2u);
  for (const auto& box : draw) {
    EXPECT_TRUE(box == (Lines{"Type: Resource", "Name: Food", "Value: 1500"}) ||
                box == (Lines{"Type: InventoryItem", "Name: Item_Speedup_5m", "Value: 2"}) ||
                box == (Lines{"Type: InventoryItem", "Name: Item_Gems_Pack", "Value: 1"}))
        << ::testing::PrintToString(box);
  }
}

// The tag panel switches itself off while the game data are loading; its button lists the tags,
// a tag's trees, and a tree's leaf totals, and lays the clicked tree out in the viewer.
TEST_F(DesignPreviewScenesTest, TheTagPanelListsTheTreesOfATagAndLaysAClickedTreeOut) {
  Load(DesignPreviewScenes::PROBABILITY_TREE_SCENE);
  auto* panel = UIProbe::Find("ProbabilityTreeDemo/TagPanel")->GetComponent<demo::ProbabilityTreeGroupDisplay>();
  EXPECT_FALSE(panel->enabled()) << "no game data yet";
  ASSERT_TRUE(UIProbe::Press("ProbabilityTreeDemo/Groups"));
  EXPECT_FALSE(panel->enabled()) << "still loading";
  WaitUntilLoaded();

  ASSERT_TRUE(UIProbe::Press("ProbabilityTreeDemo/Groups"));
  EXPECT_TRUE(panel->enabled());
  using Lines = std::vector<std::string>;
  ASSERT_EQ(Items("ProbabilityTreeDemo/TagPanel/Tags"), (std::vector<Lines>{{"gift"}, {"harvest"}, {"rare"}}));
  auto* tags = UIProbe::Find("ProbabilityTreeDemo/TagPanel/Tags")->transform();
  ASSERT_TRUE(UIProbe::Press(*tags->GetChild(1)->gameObject(), ""));
  ASSERT_EQ(Items("ProbabilityTreeDemo/TagPanel/Trees"), (std::vector<Lines>{{"HarvestGift"}}));

  auto* trees = UIProbe::Find("ProbabilityTreeDemo/TagPanel/Trees")->transform();
  ASSERT_TRUE(UIProbe::Press(*trees->GetChild(0)->gameObject(), ""));
  EXPECT_EQ(Items("ProbabilityTreeDemo/TagPanel/Contents"),
            (std::vector<Lines>{{"Type: Resource\nSubType: Food\nTotal Items: 2\nTotal Value: 3000"},
                                {"Type: InventoryItem\nSubType: Item_Speedup_5m\nTotal Items: 2\nTotal Value: 4"},
                                {"Type: InventoryItem\nSubType: Item_Gems_Pack\nTotal Items: 1\nTotal Value: 1"}}));
  EXPECT_EQ(UIProbe::LabelText("ProbabilityTreeDemo/InputTitle"), "Valid Reference");
  EXPECT_EQ(UIProbe::Find("ProbabilityTreeDemo/TreeView/Content/TreeStart")->transform()->childCount(), 9);

  // Another tag replaces the trees and empties the contents.
  ASSERT_TRUE(UIProbe::Press(*tags->GetChild(2)->gameObject(), ""));
  EXPECT_EQ(Items("ProbabilityTreeDemo/TagPanel/Trees"), (std::vector<Lines>{{"RareLoot"}}));
  EXPECT_TRUE(Items("ProbabilityTreeDemo/TagPanel/Contents").empty());
}

// The skill scene: the mercenaries at the typed level under "mercenaries" of its model context,
// and a skill's description at a level.
TEST_F(DesignPreviewScenesTest, TheSkillSceneListsTheMercenariesAtALevelAndDescribesASkill) {
  Load(DesignPreviewScenes::SKILL_SCENE);
  EXPECT_TRUE(UIProbe::Find("SkillDemo/Loading")->activeSelf());
  EXPECT_FALSE(UIProbe::Find("SkillDemo/Content")->activeSelf());
  WaitUntilLoaded();
  EXPECT_FALSE(UIProbe::Find("SkillDemo/Loading")->activeSelf());
  EXPECT_TRUE(UIProbe::Find("SkillDemo/Content")->activeSelf());
  auto* model = UIProbe::Find("SkillDemo")->GetComponent<UIModelContextBase>();
  // The number of mercenaries written, or -1 when nothing is written.
  auto mercenaries = [model]() -> int {
    const auto found = model->Blackboard().find(demo::SkillDemo::MERCENARIES_KEY);
    if (found == model->Blackboard().end()) return -1;
    const auto* list = found->second.GetIf<library::ValueListPtr>();
    if (list == nullptr || !*list) return -1;
    for (const auto& entry : **list) {
      if (!entry.AsDictionary()) return -1;
    }
    return static_cast<int>((*list)->size());
  };
  // Scout, the sample raid's recon attacker, the Ranger (assault) and the Gunner (strike) at level
  // 1 (HeroProg); Brute and Bastion lead heavy vehicles, of which the sample world has no unit of
  // the tier their level asks for: each is logged and left out.
  EXPECT_EQ(mercenaries(), 4);
  ASSERT_TRUE(EndEdit("SkillDemo/Content/Level", "99"));
  EXPECT_EQ(mercenaries(), 0) << "no progression has level 99";
  ASSERT_TRUE(EndEdit("SkillDemo/Content/Level", "two"));
  EXPECT_EQ(mercenaries(), 0) << "a text that is not a number changes nothing";
  ASSERT_TRUE(EndEdit("SkillDemo/Content/Level", "1"));
  EXPECT_EQ(mercenaries(), 4);

  // The description screen reads a simulation game data holder of its own, loaded from its start.
  auto* descriptions = UIProbe::Find("SkillDemo/Content/SkillDescriptions")->GetComponent<demo::TestSkillsLocDescriptions>();
  ASSERT_TRUE(testing::RunFramesUntil(
      *engine, [descriptions] { return descriptions->GameData() && descriptions->GameData()->AreMainDataLoaded(); }, 100,
      std::chrono::seconds(30)));
  ASSERT_TRUE(EndEdit("SkillDemo/Content/SkillDescriptions/Skill", "NoSuchSkill"));
  EXPECT_EQ(UIProbe::LabelText("SkillDemo/Content/SkillDescriptions/Output"), "Bad Skill Reference");
  ASSERT_TRUE(EndEdit("SkillDemo/Content/SkillDescriptions/Skill", "Barrage"));
  EXPECT_NE(UIProbe::LabelText("SkillDemo/Content/SkillDescriptions/Output"), "Bad Skill Reference");
  ASSERT_TRUE(EndEdit("SkillDemo/Content/SkillDescriptions/SkillLevel", "high"));
  EXPECT_EQ(UIProbe::LabelText("SkillDemo/Content/SkillDescriptions/SkillLevel"), "0");
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG && VYK_CLIENT_BUNDLES_DIR
