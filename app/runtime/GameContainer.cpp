/*
 * Gives static access to one container, caches what it resolves and serves callbacks that wait for
 * a binding. SetDiContainer hooks the container's bind event to Container_OnBind, which takes the
 * waiting request for that type out of requestMap and invokes it with the resolved instance.
 */
#include "app/runtime/GameContainer.h"

#include <stdexcept>

namespace vyk::library {

std::shared_ptr<void> GameContainer::ResolveCache::Get(di::TypeId pType, di::Container& pContainer) {
  auto it = cache.find(pType);
  if (it != cache.end()) return it->second;
  if (!pContainer.HasBinding(pType)) return nullptr;
  auto resolved = pContainer.TryResolve(pType);
  if (!resolved) return nullptr;  // still being made (a cycle): ask again next time
  cache.emplace(pType, resolved);
  return resolved;
}

void GameContainer::SetDiContainer(di::Container* pContainer) {
  singleContainer = pContainer;
  // Cached instances came from the previous container and would otherwise still be returned after
  // the switch.
  resolveCache.Reset();
  bindHook.Reset();
  if (singleContainer != nullptr) {
    bindHook = singleContainer->SubscribeBind([](const di::BindInfo& pInfo) {
      if (pInfo.id.empty()) Container_OnBind(pInfo.contract);
    });
  }
}

di::Container& GameContainer::Require() {
  if (singleContainer == nullptr) throw std::logic_error("GameContainer: no service container has been set.");
  return *singleContainer;
}

engine::GameObject* GameContainer::InstantiateTemplate(const engine::GameObject* pTemplate) {
  // Require comes first, so a missing container throws even when the template is null.
  di::Container& container = Require();
  if (pTemplate == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(pTemplate);
  if (copy == nullptr) return nullptr;
  for (auto* component : copy->GetComponentsInChildren<engine::Component>(true)) {
    if (auto* injectable = dynamic_cast<IContainerInjectable*>(component)) injectable->Inject(container);
  }
  return copy;
}

void GameContainer::Container_OnBind(di::TypeId pBindType) {
  auto it = requestMap.find(pBindType);
  // Inject reports types that may have no binding: those requests keep waiting.
  if (it == requestMap.end() || singleContainer == nullptr || !singleContainer->HasBinding(pBindType)) return;
  // Taken out first: a callback may bind or wait for other types.
  std::unique_ptr<ResolveRequestBase> request = std::move(it->second);
  // The move leaves a null pointer under this type; erasing it keeps PendingRequestCount exact,
  // and doing so before Invoke means the iterator is no longer needed once callbacks can change
  // the map.
  requestMap.erase(it);
  request->Invoke(singleContainer->TryResolve(pBindType));
}

}  // namespace vyk::library
