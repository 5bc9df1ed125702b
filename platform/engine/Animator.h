#pragma once
// Animator: an object's animation state machine. Headless: it plays nothing; it records the
// triggers set on it, in order, for tests and tools to read back.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace vyk::engine {

class Animator final : public Cloneable<Animator> {
 public:
  void SetTrigger(std::string_view pName) { triggers_.emplace_back(pName); }
  // Every trigger set so far, oldest first.
  const std::vector<std::string>& triggers() const { return triggers_; }
  void ClearRecordedTriggers() { triggers_.clear(); }

 private:
  std::vector<std::string> triggers_;
};

}  // namespace vyk::engine
