/*
 * Connects one component's wired actions to the device back key. Init looks up the input blocker
 * and the external input manager once and registers an Independent component;
 * CanConsumeBackKeyPress then decides whether a press may be taken, and InvokeBackKey runs the
 * actions.
 */
#include "ui/windows/input/OnDeviceBackKey.h"

#include "app/device/ExternalInputManager.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IInputBlockerManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

OnDeviceBackKey::OnDeviceBackKey(const OnDeviceBackKey& pOther)
    : engine::Cloneable<OnDeviceBackKey>(pOther),
      IDeviceBackKeyConsumer(),
      _priority(pOther._priority),
      _referenceType(pOther._referenceType),
      _onlyWhenActive(pOther._onlyWhenActive),
      OnDeviceBackKeyPressed(pOther.OnDeviceBackKeyPressed) {}

void OnDeviceBackKey::Init() {
  if (hasInit) return;
  // Set before the lookup, so a missing container is not tried again.
  hasInit = true;
  if (di::Container* container = library::GameContainer::Container()) {
    inputBlockerManager = container->TryResolve<IInputBlockerManager>();
    externalInputManager = container->TryResolve<ExternalInputManager>();
  }
  if (_referenceType == ReferenceType::Independent && externalInputManager) {
    externalInputManager->RegisterOnBackConsumer(_priority, this);
  }
}

bool OnDeviceBackKey::CanConsumeBackKeyPress() {
  // Covers a component asked before its Awake has run.
  Init();
  if (inputBlockerManager && inputBlockerManager->IsBlocking()) return false;
  return !_onlyWhenActive || isActiveAndEnabled();
}

void OnDeviceBackKey::InvokeBackKey() {
  // Works on a copy, since an action may change the list.
  const auto actions = OnDeviceBackKeyPressed;
  for (const auto& action : actions) {
    if (action) action();
  }
}

void OnDeviceBackKey::OnDestroy() {
  // Mirrors Init's test, so _priority and _referenceType must not change after registration.
  if (hasInit && _referenceType == ReferenceType::Independent && externalInputManager) {
    externalInputManager->UnregisterOnBackConsumer(_priority, this);
  }
}

}  // namespace vyk::quillon
