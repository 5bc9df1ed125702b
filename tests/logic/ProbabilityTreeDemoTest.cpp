// The probability tree preview in a scene of its own: templates, layout, draws and chances.

#include <gtest/gtest.h>

#include "app/runtime/GameContainer.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/preview/IPreviewInstaller.h"
#include "logic/preview/ProbabilityTreeDemo.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon {
namespace {

using namespace demo;
using testing::Branch;
using testing::Leaf;

// Only the probability table is supplied here; it is null until the fixture's set-up stores one.
class TreeGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const ProbabilityTreeGameData> Probability() const override { return table; }
  std::shared_ptr<const ProbabilityTreeGameData> table;
};

// Cloneable takes the class itself as its argument, which lets a scene holding this installer be
// copied. Each copy has its own flag, so the original and the copy can finish at different times.
class FakeInstaller final : public engine::Cloneable<FakeInstaller>, public IPreviewInstaller {
 public:
  bool IsFinished() const override { return finished; }
  bool finished = false;
};

class ProbabilityTreeDemoTest : public ::testing::Test {
 protected:
  // Data and container come first, then the scene is wired under an inactive root, and the root is
  // activated last. Activating earlier would let the preview start with references still unset.
  void SetUp() override {
    data::ProbabilityTreeDataStorage storage;
    storage.Trees.emplace();
    auto group = Branch("group", 1, 1, false, {Leaf("x", 1), Leaf("y", 1), Leaf("z", 1)});
    // The weights under the root add up to 3 + 0 + 1 + 1 = 5. Two leaves share the reference "a"
    // with values 2.5 and 4, so that a total by reference (6.5) differs from each single value.
    auto tree = Branch("root", 1, 2, false, {Leaf("a", 3, "cond_a", 2.5F), Leaf("b", 0), group, Leaf("a", 1, "", 4)});
    tree->Tags = std::vector<std::string>{"pve", "daily"};
    // The storage key "tree" differs from the branch's own reference "root". PopulateTree looks
    // names up by key, so "root" is not found there.
    storage.Trees->insert_or_assign("tree", tree);
    storage.Trees->insert_or_assign("lonely", Leaf("lonely", 0, "", 7));
    // A branch with count 0 and no children is the edge case for the count text; its one tag puts
    // it beside the first tree under "daily".
    auto zero = Branch("zero", 2, 0, true, {});
    zero->Tags = std::vector<std::string>{"daily"};
    storage.Trees->insert_or_assign("zero", zero);
    gameData->table = std::make_shared<const ProbabilityTreeGameData>(std::move(storage));
    container.BindInstance<IGameData>(std::shared_ptr<IGameData>(gameData));
    // This hands over the address of the fixture's member, so it has to be taken back before the
    // fixture goes.
    library::GameContainer::SetDiContainer(&container);

    auto* root = engine::GameObject::Create("demo");
    root->SetActive(false);
    installer = root->AddComponent<FakeInstaller>();
    // The node template: a 100 x 40 element with its texts below it.
    auto* templateObject = engine::GameObject::CreateUI("node template");
    templateObject->transform()->SetParent(root->transform());
    // The template's size is the grid step of the layout: 100 per column and 40 per row. CreateUI
    // supplies the RectTransform that this cast relies on.
    dynamic_cast<engine::RectTransform*>(templateObject->transform())->SetSizeDelta(engine::Vector2{100, 40});
    nodeTemplate = templateObject->AddComponent<ProbabilityTreeDemoNode>();
    nodeTemplate->background = templateObject->AddComponent<engine::Image>();
    nodeTemplate->nodeName = TextBelow(templateObject, "name");
    nodeTemplate->nodeWeight = TextBelow(templateObject, "weight");
    nodeTemplate->nodeCount = TextBelow(templateObject, "count");
    nodeTemplate->duplicates = TextBelow(templateObject, "duplicates");
    nodeTemplate->condition = TextBelow(templateObject, "condition");
    templateObject->SetActive(false);
    // The results panel with its box template (one line template inside).
    auto* panel = engine::GameObject::Create("results");
    panel->transform()->SetParent(root->transform());
    results = panel->AddComponent<ProbabilityDemoDisplayResults>();
    auto* content = engine::GameObject::Create("content");
    content->transform()->SetParent(panel->transform());
    // The content starts without children, so its child count later equals the number of result
    // boxes.
    results->contentBox = content->transform();
    auto* boxObject = engine::GameObject::Create("box template");
    boxObject->transform()->SetParent(root->transform());
    auto* box = boxObject->AddComponent<ProbabilityResultBox>();
    box->textTemplate = TextBelow(boxObject, "line");
    boxObject->SetActive(false);
    results->resultBox = box;

    demo = root->AddComponent<ProbabilityTreeDemo>();
    auto* start = engine::GameObject::Create("start");
    start->transform()->SetParent(root->transform());
    // The laid out nodes become children of this transform.
    demo->treeStartPosition = start->transform();
    auto* scroll = engine::GameObject::CreateUI("scroll content");
    scroll->transform()->SetParent(root->transform());
    // It has to be a UI object, because the tests read the size of the laid out tree from its
    // RectTransform.
    demo->scrollViewContentBox = scroll->transform();
    demo->inputTitle = TextBelow(root, "title");
    demo->nodeTemplate = nodeTemplate;
    demo->results = results;
    demo->installer = installer;
    loading = engine::GameObject::Create("loading");
    loading->transform()->SetParent(root->transform());
    demo->loading = loading;
    // Red and green differ in x and y, so a single component tells index 0 from index 1.
    demo->colorCycle = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    root->SetActive(true);
  }
  // The global pointer is cleared while the container still exists; members are destroyed only
  // after TearDown.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // The object's name matters as well: the copy test finds the title by it.
  static engine::Text* TextBelow(engine::GameObject* pParent, const std::string& pName) {
    auto* object = engine::GameObject::Create(pName);
    object->transform()->SetParent(pParent->transform());
    return object->AddComponent<engine::Text>();
  }
  // Setting the flag is not enough, as the preview notices it during an engine step.
  void FinishLoading() {
    installer->finished = true;
    engine.Step(1.0F / 30);
  }
  // The index follows the order of the layout, a parent before its children. With at(), an index
  // past the end throws instead of reading beyond the list.
  ProbabilityTreeDemoNode* Spawned(size_t pIndex) {
    return demo->SpawnedNodes().at(pIndex).Get()->GetComponent<ProbabilityTreeDemoNode>();
  }
  // Gives one list of lines for each child of the content, in child order, so a header box comes
  // out as the first entry.
  std::vector<std::vector<std::string>> Boxes() {
    std::vector<std::vector<std::string>> boxes;
    auto* content = results->contentBox.Get();
    for (int i = 0; i < content->childCount(); ++i) {
      auto& lines = boxes.emplace_back();
      for (auto* text : content->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Text>()) {
        // The search below a box also meets the box's own line template, which is no result line
        // and is therefore skipped.
        if (text->gameObject() != content->GetChild(i)->gameObject()->GetComponent<ProbabilityResultBox>()->textTemplate.Get()->gameObject()) {
          lines.push_back(text->text());
        }
      }
    }
    return boxes;
  }

  // Declared first, the engine is constructed before the other members and destroyed after them.
  // The raw pointers below are never deleted by the fixture.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<TreeGameData> gameData = std::make_shared<TreeGameData>();
  FakeInstaller* installer = nullptr;
  ProbabilityTreeDemoNode* nodeTemplate = nullptr;
  ProbabilityDemoDisplayResults* results = nullptr;
  ProbabilityTreeDemo* demo = nullptr;
  engine::GameObject* loading = nullptr;
};

TEST_F(ProbabilityTreeDemoTest, WaitsForTheInstallerThenLaysTheTreeOutByDepthAndRow) {
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(results->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(demo->NodeWidth(), 100);
  EXPECT_FLOAT_EQ(demo->NodeHeight(), 40);
  // A step with an unfinished installer must change nothing; only the next one, after the flag is
  // set, loads.
  engine.Step(1.0F / 30);
  EXPECT_FALSE(demo->IsLoaded());
  FinishLoading();
  EXPECT_TRUE(demo->IsLoaded());
  EXPECT_FALSE(loading->activeSelf());

  demo->PopulateTree("tree");
  EXPECT_EQ(demo->inputTitle->text(), "Valid Reference");
  // root, a, b, group, x, y, z, a: six rows, three columns.
  ASSERT_EQ(demo->SpawnedNodes().size(), 8u);
  // Three columns of 100 give the width 300, and six rows of 40 give the height 240.
  const auto content = dynamic_cast<engine::RectTransform*>(demo->scrollViewContentBox.Get())->sizeDelta();
  EXPECT_FLOAT_EQ(content.x, 300);
  EXPECT_FLOAT_EQ(content.y, 240);
  struct Place {
    float x;
    float y;
  };
  // x is the depth times 100 and y is minus the row times 40. A first child shares its parent's
  // row: "a" stands at y 0 beside the root and "x" at -80 beside the group. Each further sibling
  // starts below all rows used so far, so the last "a" lands in row 5 and makes the sixth row.
  const Place places[] = {{0, 0}, {100, 0}, {100, -40}, {100, -80}, {200, -80}, {200, -120}, {200, -160}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(Spawned(i)->transform()->localPosition().x, places[i].x) << i;
    EXPECT_FLOAT_EQ(Spawned(i)->transform()->localPosition().y, places[i].y) << i;
  }
  // The node texts: each copy shows its own node.
  auto* a = Spawned(1);
  EXPECT_EQ(a->nodeName->text(), "a");
  EXPECT_EQ(a->nodeWeight->text(), "Weight: 3");
  EXPECT_EQ(a->nodeCount->text(), "Value: 2.5");
  // A leaf has no duplicates line, and its number reads as a value; a branch shows a count
  // instead.
  EXPECT_FALSE(a->duplicates->gameObject()->activeSelf());
  EXPECT_EQ(a->condition->text(), "cond_a");
  EXPECT_FALSE(Spawned(2)->nodeWeight->gameObject()->activeSelf()) << "a weight below 1 is hidden";
  EXPECT_EQ(Spawned(0)->nodeCount->text(), "Count: 2");
  EXPECT_EQ(Spawned(0)->duplicates->text(), "Duplicates no ->");
  EXPECT_EQ(nodeTemplate->nodeName->text(), "") << "the template itself is untouched";
  // Colours: the root takes index 0; each branch takes the running index for its children and
  // advances it (the root's children 0, the group's children 1).
  EXPECT_EQ(Spawned(0)->background->color().x, 1.0F);
  EXPECT_EQ(Spawned(1)->background->color().x, 1.0F);
  // Index 4 is "x", the group's first child, because the group's children directly follow it in
  // the list.
  EXPECT_EQ(Spawned(4)->background->color().y, 1.0F);

  // A second layout destroys the first.
  demo->PopulateTree("zero");
  ASSERT_EQ(demo->SpawnedNodes().size(), 1u);
  EXPECT_FALSE(Spawned(0)->nodeCount->gameObject()->activeSelf()) << "a branch counting 0 shows no count";
  EXPECT_EQ(Spawned(0)->duplicates->text(), "Duplicates no ->");
}

TEST_F(ProbabilityTreeDemoTest, UnknownNamesLeavesAndTheResultBoxes) {
  FinishLoading();
  demo->PopulateTree("missing");
  EXPECT_EQ(demo->inputTitle->text(), "Invalid Reference");
  EXPECT_EQ(demo->inputTitle->color().x, 1.0F);
  EXPECT_TRUE(demo->SpawnedNodes().empty());
  // A leaf can be laid out as a tree of one node, but there is no branch to draw from, so the
  // results panel stays hidden.
  demo->PopulateTree("lonely");
  ASSERT_EQ(demo->SpawnedNodes().size(), 1u);
  EXPECT_EQ(Spawned(0)->nodeCount->text(), "Value: 7");
  demo->GenerateResults();
  EXPECT_FALSE(results->gameObject()->activeSelf()) << "no branch is displayed: nothing is drawn";

  demo->PopulateTree("tree");
  demo->GenerateChances();
  EXPECT_TRUE(results->gameObject()->activeSelf());
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 6u) << "b (weight 0 among weights) has no chance; a, x, y, z and a have";
  EXPECT_EQ(boxes[0], std::vector<std::string>{"Max Returns: 2"});
  // The chance is 3 / 5 = 60%, the leaf's weight over the sum under the root. Its condition
  // "cond_a" does not remove it here, where no evaluator has been bound.
  EXPECT_EQ(boxes[1], (std::vector<std::string>{"Type: Item", "Name: a", "Value: 2.5", "Chance: 60.0000%"}));
  demo->GenerateResults();
  // The number is certain whichever children win: the root makes two passes, and the group, with a
  // count of 1, gives one result like a leaf.
  EXPECT_EQ(Boxes().size(), 2u) << "two draws replace the chance boxes";
}

TEST_F(ProbabilityTreeDemoTest, TheGroupPanelListsTagsTreesAndLeafTotals) {
  auto* panelObject = engine::GameObject::Create("groups");
  // The panel stays inactive until its references are set, just like the preview itself.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<ProbabilityTreeGroupDisplay>();
  auto* itemObject = engine::GameObject::Create("item template");
  itemObject->transform()->SetParent(panelObject->transform());
  auto* item = itemObject->AddComponent<DemoNodeGeneric>();
  item->background = itemObject->AddComponent<engine::Image>();
  item->text = TextBelow(itemObject, "label");
  itemObject->SetActive(false);
  // Within this test the name means this helper and hides the fixture's dependency container.
  auto container = [&](const char* pName) {
    auto* object = engine::GameObject::Create(pName);
    object->transform()->SetParent(panelObject->transform());
    return object->transform();
  };
  panel->demo = demo;
  panel->nodeTemplate = item;
  panel->groupContainer = container("groups");
  panel->treeContainer = container("trees");
  panel->contentContainer = container("content");
  panelObject->SetActive(true);
  EXPECT_FALSE(panel->enabled()) << "no game data loaded yet: the panel switches itself off";

  FinishLoading();
  // Enabling the panel again after loading is what fills the group list.
  panel->SetEnabled(true);
  // Reads the labels in child order, so the comparisons below check the sorting too.
  auto labels = [](engine::Transform* pContainer) {
    std::vector<std::string> texts;
    for (int i = 0; i < pContainer->childCount(); ++i) {
      texts.push_back(pContainer->GetChild(i)->gameObject()->GetComponent<DemoNodeGeneric>()->text->text());
    }
    return texts;
  };
  // "daily" is on two trees but listed once, and it comes before "pve" although the tree names its
  // tags the other way round.
  EXPECT_EQ(labels(panel->groupContainer.Get()), (std::vector<std::string>{"daily", "pve"}));
  panel->groupContainer->GetChild(0)->gameObject()->GetComponent<DemoNodeGeneric>()->OnClick();
  EXPECT_EQ(labels(panel->treeContainer.Get()), (std::vector<std::string>{"root", "zero"})) << "by reference";
  panel->treeContainer->GetChild(0)->gameObject()->GetComponent<DemoNodeGeneric>()->OnClick();
  // Leaves are gathered through the nested group and summed by sub-type: the two "a" give 2.5 + 4
  // = 6.5. Weights play no part, so "b" with weight 0 is listed as well.
  EXPECT_EQ(labels(panel->contentContainer.Get()),
            (std::vector<std::string>{"Type: Item\nSubType: a\nTotal Items: 2\nTotal Value: 6.5",
                                      "Type: Item\nSubType: b\nTotal Items: 1\nTotal Value: 1",
                                      "Type: Item\nSubType: x\nTotal Items: 1\nTotal Value: 1",
                                      "Type: Item\nSubType: y\nTotal Items: 1\nTotal Value: 1",
                                      "Type: Item\nSubType: z\nTotal Items: 1\nTotal Value: 1"}));
  EXPECT_EQ(demo->inputTitle->text(), "Invalid Reference") << "the viewer is asked for the branch's reference";
  // Items scale to (1, 1, 0) one frame after their set-up.
  engine.Step(1.0F / 30);
  EXPECT_EQ(panel->contentContainer->GetChild(0)->localScale().z, 0.0F);
}

// The index wraps around the cycle: 3 over two colours gives 1, and -1 gives 1 too. In C++ -1 % 2
// is -1, so a bare remainder would point before the first colour, and with an empty cycle it would
// divide by zero.
TEST(DemoColorsTest, AnEmptyCycleIsWhite) {
  EXPECT_EQ(CycleColor({}, 5).x, 1.0F);
  EXPECT_EQ(CycleColor({}, 5).w, 1.0F);
  const std::vector<engine::Vector4> cycle = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(CycleColor(cycle, 3).y, 1.0F);
  EXPECT_EQ(CycleColor(cycle, -1).y, 1.0F);
}

// A copy of the preview waits for its own installer and lays out and draws on its own parts.
TEST_F(ProbabilityTreeDemoTest, ACopiedPreviewWorksOnItsOwnParts) {
  // The preview sits on the scene's root, so this copies the installer, the templates and the
  // panels along with it.
  engine::GameObject* copy = engine::Instantiate(demo->gameObject());
  ASSERT_NE(copy, nullptr) << "the preview can be copied";
  auto* copyDemo = copy->GetComponent<ProbabilityTreeDemo>();
  auto* copyInstaller = copy->GetComponent<FakeInstaller>();
  auto* copyResults = copy->transform()->Find("results")->gameObject()->GetComponent<ProbabilityDemoDisplayResults>();
  ASSERT_TRUE(copyDemo && copyInstaller && copyResults);
  // References inside the copied hierarchy must lead to the copied parts; otherwise the copy would
  // draw into the original's panel.
  EXPECT_EQ(copyDemo->results.Get(), copyResults);
  EXPECT_EQ(copyResults->contentBox.Get(), copy->transform()->Find("results")->Find("content"));
  EXPECT_FLOAT_EQ(copyDemo->NodeWidth(), 100) << "the copy measures its own node template";
  EXPECT_FALSE(copyDemo->IsLoaded());

  copyInstaller->finished = true;
  // One step serves both previews, yet only the one whose installer has finished loads.
  engine.Step(1.0F / 30);
  EXPECT_TRUE(copyDemo->IsLoaded()) << "the copy waits for its own installer";
  EXPECT_FALSE(demo->IsLoaded()) << "the original still waits for its own";
  EXPECT_FALSE(copy->transform()->Find("loading")->gameObject()->activeSelf());
  EXPECT_TRUE(loading->activeSelf());

  copyDemo->PopulateTree("tree");
  ASSERT_EQ(copyDemo->SpawnedNodes().size(), 8u);
  for (const auto& node : copyDemo->SpawnedNodes()) {
    EXPECT_EQ(node.Get()->transform()->parent(), copy->transform()->Find("start")) << "laid out under the copy's start";
  }
  EXPECT_EQ(copyDemo->inputTitle->text(), "Valid Reference");
  EXPECT_EQ(copy->transform()->Find("title")->gameObject()->GetComponent<engine::Text>(), copyDemo->inputTitle.Get());
  EXPECT_EQ(demo->inputTitle->text(), "");
  EXPECT_EQ(demo->treeStartPosition->childCount(), 0);
  copyDemo->GenerateChances();
  EXPECT_TRUE(copyResults->gameObject()->activeSelf());
  // The header box and five chances, as the same tree gives in the original.
  EXPECT_EQ(copyResults->contentBox->childCount(), 6);
  EXPECT_FALSE(results->gameObject()->activeSelf());
  EXPECT_EQ(results->contentBox->childCount(), 0) << "the original's results stay empty";
}

}  // namespace
}  // namespace vyk::quillon
