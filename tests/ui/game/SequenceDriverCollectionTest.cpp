// Named sequences of a scene object: the drivers found below the root, the first of a name is the
// one played, an unknown name plays nothing and keeps the current one, skipping the current one
// ends its run first.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon::testing {
namespace {

TEST(SequenceDriverCollectionTest, PlaysTheFirstChildOfTheNameAndKeepsTheCurrentOneForAnUnknownName) {
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::Create("Sequences");
  auto* collection = root->AddComponent<SequenceDriverCollection>();
  auto add = [&](const char* pName) {
    engine::GameObject* child = engine::GameObject::Create(pName);
    child->transform()->SetParent(root->transform(), false);
    return child->AddComponent<SequenceDriver>();
  };
  SequenceDriver* intro = add("Introduction");
  SequenceDriver* second = add("Introduction");
  SequenceDriver* end = add("BattleComplete");
  engine::GameObject::Create("Stray")->transform()->SetParent(root->transform(), false);
  EXPECT_EQ(collection->GetSequence("Introduction"), nullptr) << "no entries until they are found";
  second->gameObject()->SetActive(false);
  collection->FindSequencesInChildren();
  ASSERT_EQ(collection->Sequences.size(), 3u) << "inactive ones included";
  EXPECT_EQ(collection->Sequences[1].Get(), second);
  EXPECT_EQ(collection->GetRootObject(), root->transform());

  EXPECT_EQ(collection->GetSequence("Introduction"), intro);
  EXPECT_NE(collection->GetSequence("Introduction"), second);
  EXPECT_EQ(collection->GetSequence("introduction"), nullptr) << "names compare exactly";
  EXPECT_EQ(collection->GetSequence("Stray"), nullptr) << "a child without a sequence is none";

  int completed = 0;
  intro->AddCompletionCallback([&] { ++completed; });
  EXPECT_EQ(collection->PlaySequence("Introduction"), intro);
  EXPECT_EQ(completed, 1) << "an empty sequence completes inside its play";
  EXPECT_EQ(collection->Current(), intro);
  EXPECT_EQ(collection->PlaySequence("Nowhere", true), nullptr);
  EXPECT_EQ(collection->Current(), intro) << "an unknown name keeps the current sequence";
  EXPECT_EQ(collection->PlaySequence("BattleComplete", true), end);
  EXPECT_EQ(collection->GetCurrent(), end);
  collection->ResetToBeginning();

  // Another root: its drivers only; empty entries are passed over.
  engine::GameObject* other = engine::GameObject::Create("Other");
  engine::GameObject* nested = engine::GameObject::Create("Nested");
  nested->transform()->SetParent(other->transform(), false);
  SequenceDriver* deep = nested->AddComponent<SequenceDriver>();
  collection->Root = engine::Ref<engine::Transform>(other->transform());
  collection->FindSequencesInChildren();
  ASSERT_EQ(collection->Sequences.size(), 1u);
  EXPECT_EQ(collection->Sequences[0].Get(), deep);
  collection->Sequences.emplace_back();
  EXPECT_EQ(collection->GetSequence("Nested"), deep);
  collection->SkipAll();
  collection->StopAll();
  collection->ResetToBeginning();
  EXPECT_EQ(deep->GetCurrentActionIndex(), 0);
}

}  // namespace
}  // namespace vyk::quillon::testing
