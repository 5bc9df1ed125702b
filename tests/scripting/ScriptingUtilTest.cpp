/*
 * Covers two sides of ScriptingUtil: turning Lua values into C++ lists, obtainables and model view
 * dictionaries, and holding a focus for tagged buttons that appear later. The conversion tests run
 * small Lua snippets and inspect the result, with weight on tables that are sparse, cyclic or
 * shared, where a plain walk would take far too long or never end. The focus tests bind a
 * recording input blocker in a container that ScriptingUtil reaches through GameContainer, then
 * enable tagged objects and read what the blocker was told. The pending focus and the container
 * are static state, so they are cleared after each test.
 */
#include "scripting/ScriptingUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyk::quillon {
namespace {

class ScriptingUtilTest : public ::testing::Test {
 protected:
  lua::LuaRef Lua(const char* pSource) { return lua->DoString(pSource); }
  // The framework builds a new fixture object for each test, so every test starts with an
  // interpreter of its own and no globals left over.
  std::shared_ptr<lua::LuaInterpreter> lua = lua::LuaInterpreter::Create();
};

TEST_F(ScriptingUtilTest, ActionOnListWalksOnlyTheArrayPart) {
  std::vector<double> seen;
  ScriptingUtil::ActionOnList(Lua("return {10, 20, 30}"), [&](const lua::LuaRef& v) { seen.push_back(*v.AsNumber()); });
  EXPECT_EQ(seen, (std::vector<double>{10, 20, 30}));
  int calls = 0;
  // A table with named keys only and a value that is no table are both treated as an empty list,
  // without an error.
  ScriptingUtil::ActionOnList(Lua("return {a = 1, b = 2}"), [&](const lua::LuaRef&) { ++calls; });
  ScriptingUtil::ActionOnList(Lua("return 5"), [&](const lua::LuaRef&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// 30 entries at the keys 1, 2, 4, ..., 2^29, written as record fields so that they all land
// in the hash part: the length operator then answers 2^29.
std::string SparseTableSource() {
  std::string source = "return {";
  // The value at key 2^k is {a = k}, so a converted entry tells which key it came from: key 8
  // carries 3.
  for (int k = 0; k <= 29; ++k) source += "[" + std::to_string(1LL << k) + "] = {a = " + std::to_string(k) + "}, ";
  return source + "}";
}

TEST_F(ScriptingUtilTest, AListIsAsLongAsItsEntriesAllowNotAsItsBorderClaims) {
  const lua::LuaRef sparse = Lua(SparseTableSource().c_str());
  // This guards the premise. If the length operator gave a small answer here, the checks below
  // would pass without showing that the bound works.
  ASSERT_EQ(sparse.Length(), int64_t{1} << 29) << "the fixture no longer shows a hostile border";
  // At 16 only the five keys 1, 2, 4, 8 and 16 would be filled, less than half, so the list ends
  // at 8 and nobody walks 2^29 slots.
  EXPECT_EQ(sparse.ListLength(), 8);  // 1, 2, 4, 8: half of every key up to 8 is there
  int calls = 0;
  ScriptingUtil::ActionOnList(sparse, [&](const lua::LuaRef&) { ++calls; });
  // Half of these calls receive nil, for the holes at 3, 5, 6 and 7.
  EXPECT_EQ(calls, 8);
  const library::Value converted = ScriptingUtil::ToModelViewFormat(sparse);
  ASSERT_TRUE(converted.AsList());
  EXPECT_EQ(converted.AsList()->size(), 8u);
  // Index 7 counts from zero and stands for the Lua key 8, which is 2^3, so its field a is 3.
  EXPECT_EQ(converted.AsList()->at(7).AsDictionary()->at("a").ToDouble(), 3.0);

  // Lists with a few holes keep the length the operator gives them.
  struct Case {
    const char* table;
    int64_t length;
  };
  // The row {nil, 20} sits right on the limit: one of two slots is filled, exactly half, and it
  // still counts as 2. The row with 50 and 60 has four of six filled.
  const Case cases[] = {
      {"return {}", 0},
      {"return {10, 20, 30}", 3},
      {"return {nil, 20}", 2},
      {"return {10, nil, 30}", 3},
      {"return {10, 20, nil, nil, 50, 60}", 6},
      {"return {a = 1, b = 2}", 0},
      {"local t = {} for i = 1, 100 do t[i] = i end return t", 100},
      {"return 5", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lua(c.table).ListLength(), c.length) << c.table;
  }
  std::vector<std::string> seen;
  // Holes are passed on as nil and not skipped, so a caller that counts calls keeps the right
  // position.
  ScriptingUtil::ActionOnList(Lua("return {10, nil, 30}"), [&](const lua::LuaRef& v) { seen.push_back(v.ToDisplayText()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"10", "nil", "30"}));
  const library::Value holes = ScriptingUtil::ToModelViewFormat(Lua("return {nil, {b = 'x'}}"));
  ASSERT_TRUE(holes.AsList());
  // The leading hole becomes a null value at index 0, which keeps the table at index 1 where its
  // Lua position puts it.
  ASSERT_EQ(holes.AsList()->size(), 2u);
  EXPECT_TRUE(holes.AsList()->at(0).IsNull());
  EXPECT_EQ(holes.AsList()->at(1).AsDictionary()->at("b").ToString(), "x");
}

TEST_F(ScriptingUtilTest, ConvertToObtainablesNeedsThreeNumbersAndTruncates) {
  // The second entry lacks two of the fields and the third is no table; both are dropped and the
  // walk goes on. Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, where rounding
  // down would give -3.
  const auto list = ScriptingUtil::ConvertToObtainables(
      Lua("return {{type = 1, subType = 2, amount = 500}, {type = 1}, 'x', {type = 3, subType = 4, amount = 2.9},"
          " {type = 1, subType = 2, amount = -2.9}}"));
  EXPECT_EQ(list, (std::vector<data::Obtainable>{{1, 2, 500}, {3, 4, 2}, {1, 2, -2}}));
  EXPECT_TRUE(ScriptingUtil::ConvertToObtainables(Lua("return nil")).empty());
}

TEST_F(ScriptingUtilTest, GetIncludeMetaFollowsIndexTablesOnly) {
  struct Case {
    const char* table;
    const char* expected;
  };
  // An __index function is not called, so that row gives nil and not 4. The row where a and b
  // point at each other must end with nil too; a walk without a bound would circle between them
  // for ever.
  const Case cases[] = {
      {"return {key = 1}", "1"},
      {"return setmetatable({}, {__index = {key = 2}})", "2"},
      {"return setmetatable({}, {__index = setmetatable({}, {__index = {key = 3}})})", "3"},
      {"return setmetatable({}, {__index = function() return 4 end})", "nil"},
      {"local a, b = {}, {}; setmetatable(a, {__index = b}); setmetatable(b, {__index = a}); return a", "nil"},
      {"return {}", "nil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptingUtil::GetIncludeMeta(Lua(c.table), "key").ToDisplayText(), c.expected) << c.table;
  }
}

TEST_F(ScriptingUtilTest, ToModelViewFormatByKind) {
  const library::Value window = ScriptingUtil::ToModelViewFormat(
      Lua("return {title = 'Hi', count = 2, shown = true, f = print, [3] = 'n', content = {{a = 1}, {b = 'x'}}}"));
  const auto& dictionary = window.AsDictionary();
  ASSERT_TRUE(dictionary);
  EXPECT_EQ(dictionary->size(), 4u);  // no function, no numeric key
  EXPECT_EQ(dictionary->at("title").ToString(), "Hi");
  // Numbers arrive as doubles even when the Lua source writes a whole number such as 2.
  EXPECT_TRUE(dictionary->at("count").Is<double>());
  EXPECT_EQ(dictionary->at("shown").ToBoolean(), true);
  const auto& content = dictionary->at("content").AsList();
  ASSERT_TRUE(content);
  ASSERT_EQ(content->size(), 2u);
  EXPECT_EQ(content->at(1).AsDictionary()->at("b").ToString(), "x");
  // This takes a value that has already been converted, not a Lua table, and gives one dictionary
  // pointer per entry.
  const auto generic = ScriptingUtil::ConvertToGenericListModelViewFormat(dictionary->at("content"));
  ASSERT_EQ(generic.size(), 2u);
  EXPECT_EQ(generic[0]->at("a").ToDouble(), 1.0);

  const library::Value numbers = ScriptingUtil::ToModelViewFormat(Lua("return {1, 2, 3}"));
  ASSERT_TRUE(numbers.AsList());
  EXPECT_EQ(numbers.AsList()->size(), 3u);
  // Plain numbers in a list are not carried over, but each keeps its slot as a null, so the size
  // is still 3.
  for (const auto& entry : *numbers.AsList()) EXPECT_TRUE(entry.IsNull());
  const library::Value empty = ScriptingUtil::ToModelViewFormat(Lua("return {}"));
  // An empty table has nothing to mark it as a list, and it comes back as an empty dictionary.
  // Code that expects a list has to allow for that.
  ASSERT_TRUE(empty.AsDictionary());
  EXPECT_TRUE(empty.AsDictionary()->empty());
  EXPECT_TRUE(ScriptingUtil::ToModelViewFormat(Lua("return print")).IsNull());
  EXPECT_TRUE(ScriptingUtil::ToModelViewFormat(lua::LuaRef()).IsNull());
  // A value that is no list is refused with an exception and not read as an empty list.
  EXPECT_THROW(ScriptingUtil::ConvertToGenericListModelViewFormat(library::Value(1.0)), std::invalid_argument);
}

TEST_F(ScriptingUtilTest, ACyclicTableStopsAtTheDepthBound) {
  const library::Value cyclic = ScriptingUtil::ToModelViewFormat(Lua("local t = {name = 'loop'}; t.self = t; return t"));
  // Walk down "self" until the bound gives none.
  int depth = 0;
  const library::Value* current = &cyclic;
  while (current->AsDictionary()) {
    ++depth;
    // The at call throws when the key is missing, so the loop can end only if the bound leaves a
    // null under "self" and does not drop the key.
    current = &current->AsDictionary()->at("self");
  }
  EXPECT_TRUE(current->IsNull());
  EXPECT_EQ(depth, ScriptingUtil::MAX_DEPTH);
}

// A table reached along two paths at every level would take 2^100 steps to convert: the
// conversion stops after its table budget instead.
TEST_F(ScriptingUtilTest, ATableSharedAlongManyPathsStopsAtTheTableBudget) {
  const library::Value shared = ScriptingUtil::ToModelViewFormat(Lua("local t = {}; t.a = t; t.b = t; return t"));
  int64_t tables = 0;
  // The walk uses its own stack instead of recursion. A shared table counts once for each time it
  // was converted, and the nulls left where the budget ran out are passed over.
  std::vector<const library::Value*> pending{&shared};
  while (!pending.empty()) {
    const library::Value* value = pending.back();
    pending.pop_back();
    if (!value->AsDictionary()) continue;
    ++tables;
    for (const auto& [key, item] : *value->AsDictionary()) pending.push_back(&item);
  }
  EXPECT_EQ(tables, ScriptingUtil::MAX_CONVERTED_TABLES);
}

}  // namespace
}  // namespace vyk::quillon

// --- the pending focus on tags that register later ----------------------------------------------

#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {
namespace {

// Stands in for the input blocker and records just the focus and forward calls; the other actions
// do nothing. Entry i of paddings belongs to entry i of focused, in the order right, top, left,
// bottom, so code that removes from one must remove from the other.
class RecordingBlocker final : public IInputBlockerManager {
 public:
  void SetModelContext(const library::ValueDictionary&, bool) override {}
  void StartBlocking() override {}
  void NoFocus() override {}
  void NoArrows() override {}
  void SetFocus(engine::RectTransform* pArea, float pRight, float pTop, float pLeft, float pBottom) override {
    focused.push_back(pArea);
    paddings.push_back({pRight, pTop, pLeft, pBottom});
  }
  void AddButtonForward(engine::Component* pButton, int32_t pClickCount) override {
    forwarded.emplace_back(pButton, pClickCount);
  }
  void AddScrollRectForward(engine::Component*) override {}
  void EndBlocking() override {}
  bool IsBlocking() const override { return false; }
  bool IsReady() const override { return true; }
  std::vector<engine::RectTransform*> focused;
  std::vector<std::vector<float>> paddings;
  std::vector<std::pair<engine::Component*, int32_t>> forwarded;
};

class FocusFuturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blocker is bound before the container is published, so whoever asks GameContainer for it
    // finds it from the start.
    container.BindInstance<IInputBlockerManager>(blocker);
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    // The pending focus is ended while the container is still set. The container pointer is
    // cleared next, because it points at a member that dies with this fixture.
    ScriptingUtil::UnfocusOnButtonFutures();
    library::GameContainer::SetDiContainer(nullptr);
  }
  // A button tagged pId, registered as it is enabled.
  engine::Button* Tagged(const std::string& pId) {
    engine::GameObject* object = engine::GameObject::CreateUI(pId);
    // The object stays inactive while it is put together. Otherwise the tag could register before
    // its id is set, and a listener would see the wrong id.
    object->SetActive(false);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<ScriptingTag>()->LocalTagId = pId;
    object->SetActive(true);
    return button;
  }
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<RecordingBlocker> blocker = std::make_shared<RecordingBlocker>();
};

TEST_F(FocusFuturesTest, ATagRegisteredLaterIsFocusedThroughTheContainersBlockerUntilUnfocused) {
  EXPECT_FALSE(ScriptingUtil::currentFocusFutures());
  // The second argument becomes the padding on all four sides, as the recorded {10, 10, 10, 10}
  // shows.
  ScriptingUtil::FocusOnButtonFutures("Shop", 10);
  EXPECT_TRUE(ScriptingUtil::currentFocusFutures());
  // Nothing asks for the button again after the focus was requested. Activating the object
  // registers its tag, and that registration alone sets off the forward and the focus.
  engine::Button* shop = Tagged("ShopButton");
  Tagged("Inventory");
  ASSERT_EQ(blocker->forwarded.size(), 1u) << "only an id that begins with Shop";
  EXPECT_EQ(blocker->forwarded[0], (std::pair<engine::Component*, int32_t>{shop, 1})) << "one click may pass";
  ASSERT_EQ(blocker->focused.size(), 1u);
  EXPECT_EQ(blocker->focused[0], shop->gameObject()->GetComponent<engine::RectTransform>());
  EXPECT_EQ(blocker->paddings[0], (std::vector<float>{10, 10, 10, 10}));
  // A tagged object without a control is focused all the same, with no click to forward.
  engine::GameObject* panel = engine::GameObject::CreateUI("ShopPanel");
  panel->SetActive(false);
  panel->AddComponent<ScriptingTag>()->LocalTagId = "ShopPanel";
  panel->SetActive(true);
  EXPECT_EQ(blocker->forwarded.size(), 1u);
  ASSERT_EQ(blocker->focused.size(), 2u);
  EXPECT_EQ(blocker->focused[1], panel->GetComponent<engine::RectTransform>());
  // The panel's entries are taken off so that a size of 1 below again means the shop button alone.
  blocker->focused.pop_back();
  blocker->paddings.pop_back();

  // Without focus only the forward; a new pending focus replaces the old one.
  ScriptingUtil::FocusOnButtonFutures("Map", 0, false);
  Tagged("ShopButton2");
  // This is the only one of the two that matches "Map", so the forwards go from one to two. The
  // focus count stays at one because the last argument above was false.
  Tagged("MapButton");
  EXPECT_EQ(blocker->forwarded.size(), 2u);
  EXPECT_EQ(blocker->focused.size(), 1u);

  ScriptingUtil::UnfocusOnButtonFutures();
  EXPECT_FALSE(ScriptingUtil::currentFocusFutures());
  // The id would match "Map", so the unchanged count shows that the focus has ended and not that
  // the name failed to fit.
  Tagged("MapButton3");
  EXPECT_EQ(blocker->forwarded.size(), 2u) << "nothing after the end of the focus";
}

}  // namespace
}  // namespace vyk::quillon
