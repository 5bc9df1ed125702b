/*
 * Checks the static registry that finds ScriptingTag components by id: ids composed from tagged
 * ancestors, look-up, registration order, and the listeners told of changes. Tagged builds an
 * object with a tag, and Found reads the registry back as plain ids. The registry is shared by all
 * tests while the objects belong to one fixture's engine, so exact results depend on tags leaving
 * it when they are destroyed.
 */
#include "app/services/ScriptingTag.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

class ScriptingTags : public ::testing::Test {
 protected:
  // The parent is set before the tag is added, so the ancestors are in place when the tag is
  // created. Passing false for pComposite gives an id that ignores them.
  engine::GameObject* Tagged(const std::string& pId, engine::GameObject* pParent = nullptr, bool pComposite = true) {
    engine::GameObject* object = engine::GameObject::Create(pId);
    if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
    object->AddComponent<ScriptingTag>(pId, pComposite);
    return object;
  }
  static std::vector<std::string> Found(const std::string& pId) {
    std::vector<ScriptingTag*> instances;
    ScriptingTag::TryGet(pId, instances);
    std::vector<std::string> ids;
    for (auto* tag : instances) ids.push_back(tag->ScriptingTagId());
    return ids;
  }
  engine::Engine engine;
};

TEST_F(ScriptingTags, CompositeIdsAndLookUps) {
  engine::GameObject* shop = Tagged("Shop");
  Tagged("Buy", shop);
  engine::GameObject* flat = Tagged("Sell", shop, false);
  EXPECT_EQ(flat->GetComponent<ScriptingTag>()->ScriptingTagId(), "Sell");
  struct Case {
    const char* id;
    std::vector<std::string> found;
  };
  // Matching goes by whole pieces of the path and by case: "Shop" also finds "Shop/Buy", but "Sho"
  // and "shop" find nothing. "Buy" fails because that tag's full id is "Shop/Buy", and the flat
  // "Sell" is absent under "Shop" although its object is a child of it.
  const Case cases[] = {{"Shop", {"Shop", "Shop/Buy"}}, {"Shop/Buy", {"Shop/Buy"}}, {"shop", {}},
                        {"Sho", {}},                    {"Buy", {}},                 {"Sell", {"Sell"}},
                        {"", {}}};
  for (const Case& c : cases) EXPECT_EQ(Found(c.id), c.found) << c.id;
  int exact = 0;
  // With true only the id itself counts, so "Shop/Buy" is left out and the action runs once, not
  // twice.
  ScriptingTag::RunActionOnInstances("Shop", [&](ScriptingTag*) { ++exact; }, true);
  EXPECT_EQ(exact, 1);
}

TEST_F(ScriptingTags, SameIdKeepsRegistrationOrder) {
  engine::GameObject* a = Tagged("Btn");
  engine::GameObject* b = Tagged("Btn");
  std::vector<ScriptingTag*> instances;
  ASSERT_TRUE(ScriptingTag::TryGet("Btn", instances));
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0], a->GetComponent<ScriptingTag>());
  EXPECT_EQ(instances[1], b->GetComponent<ScriptingTag>());
}

TEST_F(ScriptingTags, RenamingTheParentMovesTheChildAndListenersSeeEachChange) {
  engine::GameObject* shop = Tagged("Shop");
  engine::GameObject* buy = Tagged("Buy", shop);
  std::vector<std::pair<bool, std::string>> seen;
  const ScriptingTag::RegistrationListener listener([&](bool pRegistered, ScriptingTag* pTag) {
    // The registry has already changed when a listener runs.
    std::vector<ScriptingTag*> now;
    ScriptingTag::TryGet(pTag->ScriptingTagId(), now);
    const bool present = std::find(now.begin(), now.end(), pTag) != now.end();
    EXPECT_EQ(present, pRegistered);
    seen.emplace_back(pRegistered, pTag->ScriptingTagId());
  });
  // Added after both tags exist, so seen holds only what the rename causes. It is removed right
  // after, as it captures the local seen by reference.
  ScriptingTag::AddRegistrationListener(listener);
  shop->GetComponent<ScriptingTag>()->SetTagId("Store");
  ScriptingTag::RemoveRegistrationListener(listener);
  EXPECT_EQ(buy->GetComponent<ScriptingTag>()->ScriptingTagId(), "Store/Buy");
  EXPECT_EQ(Found("Shop/Buy"), std::vector<std::string>{});
  EXPECT_EQ(Found("Store/Buy"), std::vector<std::string>{"Store/Buy"});
  EXPECT_FALSE(seen.empty());
  // The renamed tag's own registration comes last, so whatever was announced for the child came
  // before it.
  EXPECT_EQ(seen.back(), std::make_pair(true, std::string("Store")));
}

TEST_F(ScriptingTags, DisableEnableAndDestroy) {
  engine::GameObject* object = Tagged("Solo");
  auto* tag = object->GetComponent<ScriptingTag>();
  tag->SetEnabled(false);
  EXPECT_TRUE(Found("Solo").empty());
  tag->SetEnabled(true);
  EXPECT_EQ(Found("Solo").size(), 1u);  // once, not twice
  engine::DestroyImmediate(object);
  EXPECT_TRUE(Found("Solo").empty());
  // LiveTags holds raw pointers, so a destroyed tag has to be gone from it as well as from the
  // look-up by id.
  EXPECT_TRUE(ScriptingTag::LiveTags().empty());
}

TEST_F(ScriptingTags, AChildOfADestroyedParentFallsBackToItsLocalId) {
  engine::GameObject* outer = Tagged("Outer");
  engine::GameObject* inner = engine::GameObject::Create("inner");
  inner->transform()->SetParent(outer->transform(), false);
  // The object is named "inner" and the tag "Inner"; the composed ids below show that the tag's
  // text is what counts.
  inner->AddComponent<ScriptingTag>("Inner");
  engine::GameObject* leaf = Tagged("Leaf", inner);
  EXPECT_EQ(leaf->GetComponent<ScriptingTag>()->ScriptingTagId(), "Outer/Inner/Leaf");
  // Only the component is destroyed, and the object stays in the hierarchy. The leaf then skips
  // the untagged level and takes its next tagged ancestor, so "Outer/Inner/Leaf" turns into
  // "Outer/Leaf" and is registered anew under that id.
  engine::DestroyImmediate(inner->GetComponent<ScriptingTag>());
  EXPECT_EQ(leaf->GetComponent<ScriptingTag>()->ScriptingTagId(), "Outer/Leaf");
  EXPECT_EQ(Found("Outer/Leaf"), std::vector<std::string>{"Outer/Leaf"});
}

}  // namespace
}  // namespace vyk::quillon
