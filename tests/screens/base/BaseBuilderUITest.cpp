// The layout editor window on a window stack: the tray's sort order, the supply keys and the tab
// to open on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/base/BaseWindowScenes.h"
#include "platform/engine/Image.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/TitleBar.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Builds tray entries, a fake supply table and a fixture that opens the real editor window on a
// stack, then checks what the window publishes through its two model contexts. The sort test needs
// no window and calls SortTray directly. The window tests share one path: bind game data if the
// test needs it, call Open, call Started, then read texts by key or press a control. The order
// matters, because Open may return null and Started dereferences its argument. The tab a window
// opens on is static state, so the fixture clears it around each test.
library::ValueDictionaryPtr Item(const char* pName, Value pCount, const char* pTag) {
  auto item = std::make_shared<library::ValueDictionary>();
  item->insert_or_assign("Name", Value(std::string(pName)));
  // The count is taken as a Value, so a test can pass a 32-bit number, a 64-bit one or plain text
  // and reach both the normal sort key and the fallback.
  item->insert_or_assign("InventoryCount", std::move(pCount));
  item->insert_or_assign("FilterTag", Value(std::string(pTag)));
  return item;
}

std::vector<std::string> Names(const std::vector<library::ValueDictionaryPtr>& pItems) {
  std::vector<std::string> names;
  for (const auto& item : pItems) names.push_back(item->at("Name").ToString());
  return names;
}

// Traced with supply 3, the keys are wall 3, huge 3, mine 2, tower 2 and farm 0. The pairs with
// equal keys stay in input order, so the sort has to be stable. The prop comes last although its
// count of 5 is the largest 32-bit one.
TEST(BaseBuilderUISortTest, CountsDescending_TextFallsBackOnSupply_PropsLast_EqualsKeepTheirOrder) {
  const std::vector<library::ValueDictionaryPtr> items{
      Item("farm", Value(int32_t{0}), "Economy"),     Item("prop", Value(int32_t{5}), "prop"),
      Item("wall", Value(std::string("x")), "Defense"), Item("mine", Value(int32_t{2}), "Economy"),
      Item("tower", Value(int32_t{2}), "Defense"),     Item("huge", Value(int64_t{1} << 40), "Economy"),
  };
  // Supply 3: "wall" and "huge" (no 32-bit number) sort as 3.
  EXPECT_EQ(Names(BaseBuilderUI::SortTray(items, 3)), (std::vector<std::string>{"wall", "huge", "mine", "tower", "farm", "prop"}));
  // A prop's key wraps: 0 - 2147483647 is the lowest key of all.
  EXPECT_EQ(Names(BaseBuilderUI::SortTray({Item("p0", Value(int32_t{0}), "Prop"), Item("b", Value(int32_t{-5}), "X")}, 0)),
            (std::vector<std::string>{"b", "p0"}));
}

// Game data whose one real table holds the player variable "BaseSupply". Tests bind it before Open
// so that the window already finds the supply they chose.
class Supply final : public testing::NullGameData {
 public:
  explicit Supply(int64_t pSupply) {
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "BaseSupply", data::PlayerVariable("BaseSupply", 1, std::make_shared<data::BoostableLong>(pSupply, std::vector<int32_t>{}, "Player")));
    table = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return table; }
  std::shared_ptr<const GameVariablesGameData> table;
};

class BaseBuilderUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    BaseWindowScenes::Register();
    // The remembered tab is static and outlives a window, so one left by another test would decide
    // which tab the next window opens on.
    BaseBuilderUI::CachedInitialFilterTab.clear();
  }
  void TearDown() override {
    BaseBuilderUI::CachedInitialFilterTab.clear();
    GameWindowFixture::TearDown();
  }
  // Opening takes several frames, so this polls for up to 20 steps and returns null if no builder
  // has become the top window of the "HUD" layer. The default argument is evaluated on each call,
  // so each window gets its own data object. A builder that is already on top ends the wait at
  // once.
  BaseBuilderUI* Open(std::shared_ptr<BaseBuilderUIData> pData = std::make_shared<BaseBuilderUIData>()) {
    Stack()->OpenWindow(std::move(pData));
    for (int i = 0; i < 20 && Top<BaseBuilderUI>("HUD") == nullptr; ++i) Settle(1);
    return Top<BaseBuilderUI>("HUD");
  }
  // Gives up silently after 200 steps. A test that depends on the start having finished has to
  // check DidInitialize itself.
  void Started(BaseBuilderUI* pWindow) {
    for (int i = 0; i < 200 && !pWindow->DidInitialize(); ++i) Settle(1);
  }
  static std::string Text(UIModelContextBase* pContext, const char* pKey) {
    Value value;
    return pContext->SearchWithKey(pKey, value, false) ? value.ToString() : "<none>";
  }
};

// The window the stack opens is a copy of its template: its cursor's touch area and marker are
// the copy's own, so a selection shows them on the window the player sees.
TEST_F(BaseBuilderUITest, TheOpenedWindowsCursorDrivesItsOwnTouchAreaAndMarker) {
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  BaseBuilderCursor* cursor = window->GetCursor();
  ASSERT_NE(cursor, nullptr);
  // Climbs the parents from the object to the root and reports whether the window's transform is
  // among them. A null object gives false, so an unset reference fails the expectation without
  // being dereferenced.
  const auto inWindow = [&](const engine::GameObject* pObject) {
    for (const engine::Transform* at = pObject != nullptr ? pObject->transform() : nullptr; at != nullptr; at = at->parent()) {
      if (at == window->transform()) return true;
    }
    return false;
  };
  ASSERT_NE(cursor->InputTarget.Get(), nullptr);
  EXPECT_TRUE(inWindow(cursor->InputTarget->gameObject())) << "the touch area is the template's";
  // Fatal on purpose, because the next line indexes the first element.
  ASSERT_EQ(cursor->DisplayRoots.size(), 1U);
  EXPECT_TRUE(inWindow(cursor->DisplayRoots[0].Get())) << "the marker is the template's";
}

TEST_F(BaseBuilderUITest, NoSupplyLeftIsNegative_AndTheTotalIsTheBuiltSupply) {
  container.BindInstance<IGameData>(std::make_shared<Supply>(0));
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  Started(window);
  // Started returns even when the window never initialized, so this separates a failed start from
  // wrong texts below.
  ASSERT_TRUE(window->DidInitialize());
  EXPECT_EQ(Text(window->DataListContext(), "HasEnoughColorID"), "NegativeColor");
  // With a supply of 0 nothing remains to be placed, so the total shown must equal what is already
  // built.
  EXPECT_EQ(Text(window->GetScreenModelContext(), "TotalSupply"), Text(window->GetScreenModelContext(), "BuiltSupply"));
  EXPECT_EQ(Text(window->DataListContext(), "HasConstructablesInCurrentTab"), Value(false).ToString());
}

TEST_F(BaseBuilderUITest, ATabAskedForBeforeAnyWindowOpensTheNextWindowOnIt_AndOnlyThatOne) {
  container.BindInstance<IGameData>(std::make_shared<Supply>(4));
  // No window exists yet, so the tab can only be remembered for the next one to start.
  BaseBuilderUI::ShowFilterTab("Defense");
  BaseBuilderUI* first = Open();
  ASSERT_NE(first, nullptr);
  Started(first);
  ASSERT_NE(first->FilterTree(), nullptr);
  EXPECT_EQ(first->FilterTree()->ActiveFilters(), std::vector<std::string>{"Defense"});
  EXPECT_EQ(Text(first->DataListContext(), "FilterTag"), "DEFENSE_TAB");
  EXPECT_EQ(Text(first->DataListContext(), "HasEnoughColorID"), "PositiveColor");
  // With a started window the call acts at once, which is why the checks below follow without any
  // Settle.
  BaseBuilderUI::ShowFilterTab("Economy");
  EXPECT_EQ(first->FilterTree()->ActiveFilters(), std::vector<std::string>{"Economy"}) << "a started window shows it now";
  EXPECT_EQ(Text(first->DataListContext(), "FilterTag"), "ECONOMY_TAB") << "the selection refreshes the tray";
  first->CloseWindow();
  // The first window must be gone before Open runs, because Open returns any builder still on top
  // and would hand back the old one.
  Settle();
  BaseBuilderUI* second = Open();
  ASSERT_NE(second, nullptr);
  Started(second);
  EXPECT_EQ(Text(second->GetScreenModelContext(), "ActiveTab"), "ECONOMY_TAB") << "the remembered tab was used up: the first tab";
  EXPECT_EQ(second->FilterTree()->ActiveFilters(), std::vector<std::string>{"Economy"});
}

// A window standing in for the base's HUD.
class StubHud final : public engine::Cloneable<StubHud, AshveldUI<WindowUIData>> {};

// Leaving the builder in the base by its back control brings back the HUD the builder's build
// controls closed; a HUD kept open under the builder stays the only one.
TEST_F(BaseBuilderUITest, LeavingTheBuilderInTheBaseBringsBackAClosedHudAndKeepsAnOpenOne) {
  container.BindInstance<IGameData>(std::make_shared<Supply>(4));
  // The factory puts a StubHud in the HUD's scene, so a HUD opened by scene name can be recognized
  // by its type when the layers are counted.
  engine::SceneManager::RegisterScene(MainHUDData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(MainHUDData::SCENE_NAME)->AddComponent<StubHud>();
  });
  // The counter below looks at the base's stack alone, so this must also be the stack on which
  // Open puts the builder.
  ASSERT_EQ(windows->CurrentGameStack(), windows->PlayerBaseGameStack());
  // Counts across all layers, so a second HUD is found even if it lies beneath another window.
  const auto huds = [&] {
    int count = 0;
    for (const auto& layer : windows->PlayerBaseStack()->GetStackLayers()) {
      for (const auto& window : layer.windows) count += dynamic_cast<StubHud*>(window.Get()) != nullptr;
    }
    return count;
  };
  // A fatal assertion inside a lambda leaves only the lambda. The callers therefore wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  const auto leave = [&](BaseBuilderUI* pWindow) {
    engine::Transform* back = pWindow->transform()->Find("TitleBar/Back");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*pWindow->gameObject(), "TitleBar/Back"));
    for (int i = 0; i < 20 && Top<BaseBuilderUI>("HUD") != nullptr; ++i) Settle(1);
    ASSERT_EQ(Top<BaseBuilderUI>("HUD"), nullptr) << "the builder closed";
    // The builder is already gone here. The extra steps let a returning HUD open, and would also
    // let an unwanted second one appear before the count.
    Settle(5);
  };
  BaseBuilderUI* window = Open();
  ASSERT_NE(window, nullptr);
  Started(window);
  ASSERT_EQ(huds(), 0) << "the build controls closed the HUD";
  ASSERT_NO_FATAL_FAILURE(leave(window));
  EXPECT_EQ(huds(), 1) << "the HUD is back";

  // This round starts with the HUD that the first one brought back. A builder that always opened a
  // HUD on leaving would raise the count to 2.
  window = Open();
  ASSERT_NE(window, nullptr);
  Started(window);
  ASSERT_NO_FATAL_FAILURE(leave(window));
  EXPECT_EQ(huds(), 1) << "the HUD kept open under the builder stays the only one";
}

}  // namespace
}  // namespace vyk::quillon::gametest
