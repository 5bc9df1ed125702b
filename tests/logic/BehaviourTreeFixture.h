#pragma once
// Stepped behaviour tree scenes: a tree object with node objects below it, an engine stepped by
// hand, a blackboard model context and an action whose outcome and length the test sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IUIModelContext.h"
#include "logic/behaviour/BehaviourTreeBase.h"
#include "logic/behaviour/NodeBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {

// A model context component over a plain dictionary.
class TestBlackboard final : public engine::Cloneable<TestBlackboard>, public library::IUIModelContext {
 public:
  TestBlackboard() = default;
  // A copy holds a dictionary of its own, with the same values.
  TestBlackboard(const TestBlackboard& pOther)
      : engine::Cloneable<TestBlackboard>(pOther),
        library::IUIModelContext(pOther),
        values(std::make_shared<library::ValueDictionary>(*pOther.values)) {}
  void SetValue(const std::string& pKey, const library::Value& pValue) override { values->insert_or_assign(pKey, pValue); }
  bool SearchWithKey(const std::string& pKey, library::Value& pReturn, bool) override {
    auto found = values->find(pKey);
    pReturn = found == values->end() ? library::Value() : found->second;
    return found != values->end();
  }
  void ClearValue(const std::string& pKey) override { values->erase(pKey); }
  void ClearValues() override {
    ++clears;
    values->clear();
  }
  library::ValueDictionaryPtr BlackboardStore() override { return values; }

  library::ValueDictionaryPtr values = std::make_shared<library::ValueDictionary>();
  int clears = 0;
};

// Finishes at its entry (Ticks 0) or on its Ticks-th tick, with Succeed; counts its entries.
class Scripted final : public engine::Cloneable<Scripted, behaviourtree::ActionNodeBase> {
 public:
  int Ticks = 0;
  bool Succeed = true;
  int entries = 0;
  int ticked = 0;
  void Initialize() override {
    ++entries;
    ticked = 0;
  }
  void Process() override {
    if (Ticks == 0) Finish(Succeed);
  }
  void Tick(float) override {
    if (++ticked >= Ticks) Finish(Succeed);
  }
};

class BehaviourTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    treeObject = engine::GameObject::Create("tree");
    treeObject->SetActive(false);
    tree = treeObject->AddComponent<behaviourtree::BehaviourTreeBase>();
  }

  template <class T>
  T* Add(engine::Component* pParent, std::string pName = "node") {
    auto* object = engine::GameObject::Create(std::move(pName));
    object->transform()->SetParent(pParent->transform());
    return object->AddComponent<T>();
  }
  Scripted* Action(engine::Component* pParent, int pTicks = 0, bool pSucceed = true) {
    auto* node = Add<Scripted>(pParent, "action");
    node->Ticks = pTicks;
    node->Succeed = pSucceed;
    return node;
  }
  void Enable() { treeObject->SetActive(true); }
  void Frame(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0F / 30);
  }
  static bool Succeeded(const behaviourtree::NodeBase* pNode) {
    return pNode->GetExecutionState() == behaviourtree::NodeBase::ExecutionState::Succeeded;
  }
  static bool Failed(const behaviourtree::NodeBase* pNode) {
    return pNode->GetExecutionState() == behaviourtree::NodeBase::ExecutionState::Failed;
  }
  static bool Processing(const behaviourtree::NodeBase* pNode) {
    return pNode->GetExecutionState() == behaviourtree::NodeBase::ExecutionState::Processing;
  }

  engine::Engine engine;
  engine::GameObject* treeObject = nullptr;
  behaviourtree::BehaviourTreeBase* tree = nullptr;
};

}  // namespace vyk::quillon::testing
