/*
 * Connects trigger listeners to shake targets by name. A listener calls ShakeTriggered through the
 * shared delegate, which looks up matching effects in the bindings, asks the named gatherer for
 * its objects and shakes each one.
 */
#include "assets/input/ShakeManager.h"

#include <utility>

namespace vyk::quillon {

ShakeManager::ShakeManager(std::shared_ptr<const ShakeBindings> pBindings, const ShakeClassTable& pClasses)
    : bindings(pBindings ? std::move(pBindings) : std::make_shared<const ShakeBindings>()),
      onShakeTriggerDelegate(OnShakeTriggerDelegate::From(this, &ShakeManager::ShakeTriggered)) {
  bindings->IterateThroughShakeTriggerListeners(pClasses, [&](const ShakeClassTable::ListenerClass& pClass,
                                                              const ShakeTriggerGuiAttribute&) {
    // A class whose create returns null is left out, so the loops over both lists need no null
    // checks.
    if (auto listener = pClass.create(onShakeTriggerDelegate)) shakeListeners.push_back(std::move(listener));
  });
  bindings->IterateThroughShakeTargetGatherers(pClasses, [&](const ShakeClassTable::GathererClass& pClass,
                                                             const ShakeTargetGuiAttribute&) {
    if (auto gatherer = pClass.create()) shakeTargetGatherers.push_back(std::move(gatherer));
  });
}

ShakeManager::~ShakeManager() { Dispose(); }

AbstractShakeTargetGatherer* ShakeManager::GetTargetGatherer(std::string_view pName) const {
  AbstractShakeTargetGatherer* found = nullptr;
  for (const auto& gatherer : shakeTargetGatherers) {
    // No early exit: with two gatherers of the same name, the later one wins.
    if (gatherer->Name() == pName) found = gatherer.get();
  }
  return found;
}

void ShakeManager::ShakeTriggered(AbstractShakeTriggerListener* pListener) {
  if (pListener == nullptr || disposed) return;
  for (const ShakeEffect& effect : bindings->shakeEffects) {
    if (effect.trigger != pListener->Name()) continue;
    AbstractShakeTargetGatherer* gatherer = GetTargetGatherer(effect.target);
    if (gatherer == nullptr || !effect.shake) continue;
    for (engine::GameObject* target : gatherer->GetShakeTargets()) effect.shake->Shake(target);
  }
}

void ShakeManager::Dispose() {
  if (disposed) return;
  // Set before the loops, so a trigger fired or a nested Dispose call made during disposal returns
  // at once.
  disposed = true;
  for (const auto& listener : shakeListeners) listener->Dispose();
  for (const auto& gatherer : shakeTargetGatherers) gatherer->Dispose();
}

}  // namespace vyk::quillon
