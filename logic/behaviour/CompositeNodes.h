#pragma once
// The composites of the behaviour tree. Each registers on the child it enters and removes the
// registration when that child reports.
//
//   Selector   children in order until one succeeds; it always reports success (also when every
//              child failed; an empty Selector succeeds at once). Each entry starts at the first.
//   Sequencer  children in order while they succeed; the first failure ends it with failure, the
//              rest not entered. An empty Sequencer succeeds at once.
//   Parallel   enters every child in one step; finishes when all have finished, with success
//              only when every child succeeded. A Parallel without children never finishes.
//
// Main thread only.

#include <cstdint>

#include "logic/behaviour/NodeBase.h"

namespace vyk::quillon::behaviourtree {

class Selector final : public engine::Cloneable<Selector, CompositeNodeBase> {
 public:
  void Initialize() override { currentProcessingChild = 0; }
  void Process() override;

 private:
  void OnChildFinished(NodeBase* pChild);
  int32_t currentProcessingChild = 0;
};

class Sequencer final : public engine::Cloneable<Sequencer, CompositeNodeBase> {
 public:
  void Initialize() override {
    currentProcessingChild = 0;
    globalSuccess = true;
  }
  void Process() override;

 private:
  void OnChildFinished(NodeBase* pChild);
  bool globalSuccess = true;
  int32_t currentProcessingChild = 0;
};

class Parallel final : public engine::Cloneable<Parallel, CompositeNodeBase> {
 public:
  void Initialize() override {
    globalSuccess = true;
    processedChildren = 0;
  }
  void Process() override;

 private:
  void OnChildFinished(NodeBase* pChild);
  bool globalSuccess = true;
  int32_t processedChildren = 0;
};

}  // namespace vyk::quillon::behaviourtree
