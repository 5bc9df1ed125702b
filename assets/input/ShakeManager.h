#pragma once
// ShakeManager: applies the shake effects of its bindings when their triggers fire (Shakes.h).
//
// What holds:
//   - Construction makes one listener per eligible listener class of the table, in table order
//     (each with the manager's trigger callback), then one gatherer per eligible gatherer class.
//   - ShakeTriggered(listener): for every effect whose trigger equals the listener's name, in
//     bindings order: the last gatherer of the target's name answers the objects, and the effect's
//     shake is applied to each in order; an effect whose target names no gatherer is skipped.
//   - Dispose disposes every listener, then every gatherer (once).
//
// Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "assets/input/Shakes.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

class ShakeManager final : public di::IDisposable {
 public:
  explicit ShakeManager(std::shared_ptr<const ShakeBindings> pBindings,
                        const ShakeClassTable& pClasses = ShakeClassTable::Program());
  ~ShakeManager() override;
  ShakeManager(const ShakeManager&) = delete;
  ShakeManager& operator=(const ShakeManager&) = delete;

  void ShakeTriggered(AbstractShakeTriggerListener* pListener);
  AbstractShakeTargetGatherer* GetTargetGatherer(std::string_view pName) const;
  void Dispose() override;

  const std::vector<std::unique_ptr<AbstractShakeTriggerListener>>& ShakeListeners() const { return shakeListeners; }
  const std::vector<std::unique_ptr<AbstractShakeTargetGatherer>>& ShakeTargetGatherers() const {
    return shakeTargetGatherers;
  }

 private:
  std::shared_ptr<const ShakeBindings> bindings;
  std::vector<std::unique_ptr<AbstractShakeTriggerListener>> shakeListeners;
  std::vector<std::unique_ptr<AbstractShakeTargetGatherer>> shakeTargetGatherers;
  OnShakeTriggerDelegate onShakeTriggerDelegate;
  bool disposed = false;
};

}  // namespace vyk::quillon
