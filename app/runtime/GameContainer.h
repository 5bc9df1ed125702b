#pragma once
// GameContainer: the one static access point to the application-wide service container
// (platform/di). The installer hands it the first scene's container before it creates any
// service; from then on any code resolves services, creates objects with their dependencies,
// injects objects made by hand and binds services through it.
//
// Guarantees:
//   - Resolve<T> answers the single instance bound to T (exactly T: a binding of an
//     implementing class does not serve an interface), through a per-type cache: after the
//     first hit it is one map look-up, no container call and no allocation. A type without a
//     binding resolves to null and is not cached, so a later call after T is bound finds it.
//     A cached entry stays until the next SetDiContainer, even if T is bound again elsewhere.
//   - ResolveWhenInitialized<T> calls back before it returns when T is bound; otherwise it calls
//     back once, when T gets bound (without an id), from the container's bind event. The waiting
//     callbacks of one type are called once each in the order of a light event (the last
//     registered first) and then forgotten; later callers are served at once. Requests made
//     before any container is set wait for the first container's binding.
//   - SetDiContainer replaces the container and empties the cache; waiting requests stay and are
//     served by the new container's bind events. The container is not owned: set another (or
//     null) before it goes away.
//
// Main thread only, no lock (the container asserts its thread in developer builds).
//
//   GameContainer::SetDiContainer(&container);
//   auto bus = GameContainer::Resolve<INotificationCenter>();
//   GameContainer::ResolveWhenInitialized<IGameData>(
//       GameContainer::Callback<IGameData>::FromWeak(self, &Hud::OnGameData));

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/LightweightAction.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

// A component that fills its service members from the container when a template holding it is
// copied with GameContainer::InstantiateTemplate.
class IContainerInjectable {
 public:
  virtual ~IContainerInjectable() = default;
  virtual void Inject(di::Container& pContainer) = 0;
};

class GameContainer {
 public:
  template <class T>
  using Callback = typename LightweightAction<std::shared_ptr<T>>::SimpleDelegate;

  GameContainer() = delete;

  static void SetDiContainer(di::Container* pContainer);
  static bool IsAvailable() { return singleContainer != nullptr; }
  static di::Container* Container() { return singleContainer; }

  template <class T>
  static std::shared_ptr<T> Resolve() {
    if (singleContainer == nullptr) return nullptr;
    return std::static_pointer_cast<T>(resolveCache.Get(di::TypeId::Of<T>(), *singleContainer));
  }

  // A new T, its dependencies filled in; not bound.
  template <class T, class... TArgs>
  static std::shared_ptr<T> Instantiate(TArgs&&... pArgs) {
    return Require().template Instantiate<T>(std::forward<TArgs>(pArgs)...);
  }

  // A copy of the template whose injectable components have been filled in.
  static engine::GameObject* InstantiateTemplate(const engine::GameObject* pTemplate);

  // Fills the object's dependencies, then serves the requests waiting for its type.
  template <class T>
  static void Inject(T& pInjectable) {
    Require().Inject(pInjectable);
    Container_OnBind(di::TypeId::Of<T>());
  }

  // Binds the instance as the single instance of T; the bind event serves waiting requests.
  template <class T, class TImpl>
  static void Bind(std::shared_ptr<TImpl> pInstance) {
    Require().template BindInstance<T>(std::move(pInstance));
  }

  template <class T>
  static void ResolveWhenInitialized(const Callback<T>& pCallback) {
    const di::TypeId type = di::TypeId::Of<T>();
    if (singleContainer != nullptr && singleContainer->HasBinding(type)) {
      pCallback(Resolve<T>());
      return;
    }
    auto& request = requestMap[type];
    if (!request) request = std::make_unique<ResolveRequest<T>>();
    static_cast<ResolveRequest<T>&>(*request).callback.Subscribe(pCallback);
  }

  // Requests still waiting (diagnostics, tests).
  static size_t PendingRequestCount() { return requestMap.size(); }

 private:
  class ResolveCache {
   public:
    std::shared_ptr<void> Get(di::TypeId pType, di::Container& pContainer);
    void Reset() { cache.clear(); }

   private:
    std::unordered_map<di::TypeId, std::shared_ptr<void>> cache;
  };

  class ResolveRequestBase {
   public:
    virtual ~ResolveRequestBase() = default;
    virtual void Invoke(const std::shared_ptr<void>& pResolvedObject) = 0;
  };

  template <class T>
  class ResolveRequest final : public ResolveRequestBase {
   public:
    static constexpr int32_t CALLBACK_CAPACITY = 20;
    void Invoke(const std::shared_ptr<void>& pResolvedObject) override {
      callback.Invoke(std::static_pointer_cast<T>(pResolvedObject));
    }
    LightweightAction<std::shared_ptr<T>> callback{CALLBACK_CAPACITY};
  };

  static di::Container& Require();
  static void Container_OnBind(di::TypeId pBindType);

  static inline di::Container* singleContainer = nullptr;
  static inline ResolveCache resolveCache;
  static inline std::map<di::TypeId, std::unique_ptr<ResolveRequestBase>> requestMap;
  static inline di::Container::BindSubscription bindHook;
};

}  // namespace vyk::library
