// The battle log's player armies: expanding one sorts its mercenaries by army position (unknown
// positions and mercenaries without one in no list), collapsing marks it collapsed, and the
// expand-all and collapse-all controls do the same for every army of a list.

#include <gtest/gtest.h>

#include "screens/combat/reports/BattleLogUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"

namespace vyk::quillon::testing {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueList;

// Builds a mercenary as nested dictionaries: Mercenary(2, 2) gives an id of 2 and a position whose
// "Value" is 2. With no position the key is left out altogether, not written as an empty value.
Value Mercenary(int32_t pId, std::optional<int32_t> pPosition) {
  auto mercenary = std::make_shared<ValueDictionary>();
  (*mercenary)["id"] = Value(pId);
  if (pPosition) {
    auto position = std::make_shared<ValueDictionary>();
    (*position)["Value"] = Value(*pPosition);
    (*mercenary)["position"] = Value(position);
  }
  return Value(mercenary);
}

// Returns the single id -1 when the key is missing or holds no list, so a test can tell "never
// written" from a list that was written empty, which gives no ids.
std::vector<int32_t> Ids(UIModelContextBase* pContext, const std::string& pKey) {
  std::vector<int32_t> ids;
  Value list;
  if (!pContext->SearchWithKey(pKey, list, false) || !list.AsList()) return {-1};
  for (const Value& mercenary : *list.AsList()) ids.push_back(static_cast<int32_t>(*mercenary.AsDictionary()->at("id").TryToInt64()));
  return ids;
}

// An empty string means that no state was written, because the lookup then leaves the text
// untouched.
std::string State(UIModelContextBase* pContext) {
  std::string state;
  pContext->SearchWithKey("ExpandState", state, false);
  return state;
}

// Builds the real log window from its template and calls the component's handlers directly,
// without opening it on a window stack.
class BattleLogArmies : public ::testing::Test {
 protected:
  void SetUp() override {
    window = engine::GameObject::CreateUI("BattleLogUI");
    BattleLogUI::BuildTemplate(window);
    log = window->GetComponent<BattleLogUI>();
  }
  // A member, so it exists before SetUp creates the first object and lasts until the test is over.
  engine::Engine engine;
  engine::GameObject* window = nullptr;
  BattleLogUI* log = nullptr;
};

TEST_F(BattleLogArmies, ExpandingSortsMercenariesByPositionAndCollapsingMarksIt) {
  struct Case {
    const char* name;
    std::vector<Value> mercenaries;
    std::vector<int32_t> front, middle, rear;
  };
  // Position 0 belongs in front, 1 in the middle and 2 in the rear. In the first case ids 2 and 3
  // share position 2 and keep their input order, while id 4 at position 7 is in no list; in the
  // second, id 6 has no position and is dropped.
  const Case cases[] = {
      {"positions 0, 2, 2 and 7", {Mercenary(1, 0), Mercenary(2, 2), Mercenary(3, 2), Mercenary(4, 7)}, {1}, {}, {2, 3}},
      {"one without a position", {Mercenary(5, 1), Mercenary(6, std::nullopt), Mercenary(7, 0)}, {7}, {5}, {}},
      {"none", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    auto* item = engine::GameObject::CreateUI("Army")->AddComponent<SceneModelContext>();
    auto army = std::make_shared<ValueDictionary>();
    (*army)["mercenaries"] = Value(std::make_shared<ValueList>(c.mercenaries));
    item->SetValue("Army", Value(army));  // found by the recursive search
    log->OnExpandPlayerView(item);
    EXPECT_EQ(State(item), "Expanded") << c.name;
    EXPECT_EQ(Ids(item, "FrontMercenaries"), c.front) << c.name;
    EXPECT_EQ(Ids(item, "MiddleMercenaries"), c.middle) << c.name;
    EXPECT_EQ(Ids(item, "RearMercenaries"), c.rear) << c.name;
    log->OnCollapsePlayerView(item);
    EXPECT_EQ(State(item), "Collapsed") << c.name;
  }
  // Differs from the "none" case above: an empty mercenary list still yields three empty lists and
  // a state, while no list at all leaves the context untouched.
  auto* bare = engine::GameObject::CreateUI("Bare")->AddComponent<SceneModelContext>();
  log->OnExpandPlayerView(bare);
  EXPECT_EQ(State(bare), "") << "no mercenaries: nothing written";
  EXPECT_EQ(Ids(bare, "FrontMercenaries"), std::vector<int32_t>{-1});
}

TEST_F(BattleLogArmies, ExpandAllAndCollapseAllReachEveryArmyOfTheList) {
  engine::GameObject* root = engine::GameObject::CreateUI("Armies");
  engine::GameObject* itemTemplate = engine::GameObject::CreateUI("ArmyItem");
  itemTemplate->transform()->SetParent(root->transform(), false);
  itemTemplate->AddComponent<SceneModelContext>();
  auto* list = root->AddComponent<UIArray>();
  const std::vector<int32_t> positions = {0, 1, 2};
  // Makes one item per position, each with a single mercenary whose id is the position plus 10.
  // Position 1 thus gives id 11, expected in the middle list of the second item.
  list->MapData<int32_t, UIModelContextBase>(
      positions, std::function<void(UIModelContextBase*, const int32_t&, int32_t)>([](UIModelContextBase* pItem, const int32_t& pPosition, int32_t) {
        pItem->SetValue("mercenaries", Value(std::make_shared<ValueList>(std::vector<Value>{Mercenary(pPosition + 10, pPosition)})));
      }));
  const auto items = list->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), 3u);
  log->OnExpandAll(list);
  for (UIModelContextBase* item : items) EXPECT_EQ(State(item), "Expanded");
  EXPECT_EQ(Ids(items[1], "MiddleMercenaries"), std::vector<int32_t>{11});
  EXPECT_EQ(Ids(items[2], "RearMercenaries"), std::vector<int32_t>{12});
  log->OnCollapseAll(list);
  for (UIModelContextBase* item : items) EXPECT_EQ(State(item), "Collapsed");
  // Passes when the call returns without touching the missing list.
  log->OnExpandAll(nullptr);  // no list: nothing
}

}  // namespace
}  // namespace vyk::quillon::testing
