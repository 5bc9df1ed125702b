#pragma once
// Container: the service container. It binds one instance (given, or made by
// the container) to a contract type, optionally under a string id, and hands
// it out on resolution.
//
// What it guarantees
// - A contract+id pair has at most one binding; binding it again throws
//   BindingException and changes nothing. Keys are exact types: a binding of
//   IFoo is never found by asking for Foo, nor the other way round.
// - TryResolve<T>(id) gives the bound instance, or nullptr when T+id is unbound.
//   Resolve<T>(id) gives the same but throws ResolveException when unbound; it
//   never returns nullptr.
// - A single binding made by the container (BindSingle) creates its object on
//   first resolution; BindSingleNonLazy creates it at once. Either way the
//   object is created once and every resolution returns that same object.
// - After each new binding has been registered (and, for BindSingleNonLazy,
//   created), every bind listener is called with the contract type and the id,
//   in binding order. A binding whose creation throws is removed again, raises
//   no event, and the exception propagates.
// - Dispose() (also run by the destructor) calls IDisposable::Dispose on every
//   instance registered with BindDisposable, in the order of registration; an
//   object registered under several contracts is disposed once. A lazy single
//   binding that was never resolved is not created just to be disposed. A
//   throwing Dispose is logged, the others still run, and Dispose() then
//   rethrows the first failure. After Dispose() the container takes no new
//   binding and creates nothing new; objects already made still resolve.
//
// Injection: explicit, through an injection step
//   void Inject(vyk::di::Container& pContainer);
// that a type declares when it has dependencies (types without one are used
// as they are). The container runs it after construction: for Instantiate<T>,
// for Inject(object) on an existing object, and for every object a single
// binding creates. We use a step after construction rather than a constructor
// taking the container because the client's services depend on each other in
// cycles (the installer switches the circular-dependency check off for that):
// a single binding stores its new object before the step runs, so a service
// reached again during another's injection is found, already constructed. A
// constructor cannot hand out an object that does not exist yet. The same step
// is also where a service does what must follow its injection.
//
// Circular dependencies: resolving a contract whose object is still being
// created (constructed or injected) is a cycle.
// - Check on (the default): the nested resolution throws
//   CircularDependencyException naming the chain, e.g. "IA -> IB -> IA". The
//   bindings on the chain stay uncreated and a later resolution tries again.
// - Check off: if the object already exists (the cycle was reached from its
//   injection step) the nested resolution returns it, not yet fully injected.
//   If it does not exist yet (the cycle was reached from its constructor, e.g.
//   through a static accessor), TryResolve returns nullptr and Resolve throws
//   CircularDependencyException. Either way nothing recurses without end.
//
// Ownership: the container holds a strong reference to every object it binds
// or makes, until it is destroyed. Services that refer to each other in a
// cycle keep the back reference as a std::weak_ptr; two shared_ptrs in a
// cycle would keep both objects alive past the container's end.
//
// Thread affinity: main thread only (the thread that made the container). It
// holds no lock; debug builds assert the calling thread.
//
//   vyk::di::Container container;
//   container.SetCircularDependencyCheck(false);
//   container.BindInstance<IHeartbeat>(heartbeat);
//   auto flow = container.BindSingleNonLazy<IGameFlowManager, GameFlowManager>();
//   container.BindDisposable<IGameFlowManager>();
//   container.BindSingle<IGameData, GameData>();           // made at first resolve
//   container.BindInstance<IObjectiveManager>(server, "Server");
//   auto data = container.TryResolve<IGameData>();

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/di/Exceptions.h"
#include "platform/di/IDisposable.h"
#include "platform/di/TypeId.h"

namespace vyk::di {

class Container;

// A type with an injection step.
template <class T>
concept Injectable = requires(T& pObject, Container& pContainer) { pObject.Inject(pContainer); };

// What a bind listener is told. The id view lives for the call only.
struct BindInfo {
  TypeId contract;
  std::string_view id;
};

class Container {
 public:
  using BindListener = std::function<void(const BindInfo&)>;

  // A bind-listener registration. Destroying it (or Reset) unsubscribes; it
  // may outlive the container. A listener removed during a delivery is not
  // called again in that delivery.
  class BindSubscription {
   public:
    BindSubscription() = default;
    BindSubscription(BindSubscription&& pOther) noexcept;
    BindSubscription& operator=(BindSubscription&& pOther) noexcept;
    BindSubscription(const BindSubscription&) = delete;
    BindSubscription& operator=(const BindSubscription&) = delete;
    ~BindSubscription();
    void Reset();
    bool IsActive() const;

   private:
    friend class Container;
    struct Listeners;
    BindSubscription(std::weak_ptr<Listeners> pListeners, uint64_t pId)
        : listeners_(std::move(pListeners)), id_(pId) {}
    std::weak_ptr<Listeners> listeners_;
    uint64_t id_ = 0;
  };

  Container();
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // --- binding -------------------------------------------------------------

  // Binds the given object as the single instance of TContract.
  template <class TContract, class TImpl>
  void BindInstance(std::shared_ptr<TImpl> pInstance, std::string_view pId = {}) {
    static_assert(std::is_convertible_v<TImpl*, TContract*>, "the instance must implement the contract");
    if (!pInstance) throw BindingException(Describe(TypeId::Of<TContract>(), pId) + ": null instance");
    auto binding = MakeBinding(TypeId::Of<TContract>(), pId);
    binding->instance = std::static_pointer_cast<void>(std::shared_ptr<TContract>(pInstance));
    if constexpr (std::is_convertible_v<TImpl*, IDisposable*>) {
      binding->implIsDisposable = true;
      binding->disposable = pInstance;
    }
    Binding& added = Register(std::move(binding));
    RaiseBind(added);
  }

  // Binds TImpl, made by the container at the first resolution, as the single
  // instance of TContract.
  template <class TContract, class TImpl = TContract>
  void BindSingle(std::string_view pId = {}) {
    Binding& added = Register(MakeSingle<TContract, TImpl>(pId));
    RaiseBind(added);
  }

  // Binds TImpl as the single instance of TContract and creates it now.
  template <class TContract, class TImpl = TContract>
  std::shared_ptr<TContract> BindSingleNonLazy(std::string_view pId = {}) {
    Binding& added = Register(MakeSingle<TContract, TImpl>(pId));
    try {
      Obtain(added);
    } catch (...) {
      Unregister(added);
      throw;
    }
    RaiseBind(added);
    return std::static_pointer_cast<TContract>(added.instance);
  }

  // Registers the single instance of TContract+id for disposal at teardown.
  // Throws BindingException when the contract is unbound, its object is not
  // an IDisposable, or it is registered already.
  template <class TContract>
  void BindDisposable(std::string_view pId = {}) {
    BindDisposable(TypeId::Of<TContract>(), pId);
  }
  void BindDisposable(TypeId pContract, std::string_view pId = {});

  template <class T>
  bool HasBinding(std::string_view pId = {}) const {
    return HasBinding(TypeId::Of<T>(), pId);
  }
  bool HasBinding(TypeId pContract, std::string_view pId = {}) const;

  // --- resolution ----------------------------------------------------------

  template <class T>
  std::shared_ptr<T> TryResolve(std::string_view pId = {}) {
    return std::static_pointer_cast<T>(TryResolve(TypeId::Of<T>(), pId));
  }

  template <class T>
  std::shared_ptr<T> Resolve(std::string_view pId = {}) {
    return std::static_pointer_cast<T>(Resolve(TypeId::Of<T>(), pId));
  }

  // By type object: the result points at the contract type's object (cast it
  // with std::static_pointer_cast to exactly that contract type).
  std::shared_ptr<void> TryResolve(TypeId pContract, std::string_view pId = {});
  std::shared_ptr<void> Resolve(TypeId pContract, std::string_view pId = {});

  // --- creation and injection ----------------------------------------------

  // A new T made with the given constructor arguments, then injected. Not bound.
  template <class T, class... TArgs>
  std::shared_ptr<T> Instantiate(TArgs&&... pArgs) {
    CheckThread();
    auto object = std::make_shared<T>(std::forward<TArgs>(pArgs)...);
    Inject(*object);
    return object;
  }

  // Runs the object's injection step; an object without one is left as it is.
  template <class T>
  void Inject(T& pObject) {
    CheckThread();
    if constexpr (Injectable<T>) pObject.Inject(*this);
  }

  // --- events, settings, teardown ------------------------------------------

  [[nodiscard]] BindSubscription SubscribeBind(BindListener pListener);

  void SetCircularDependencyCheck(bool pEnabled) { checkCircular_ = pEnabled; }
  bool IsCircularDependencyCheckEnabled() const { return checkCircular_; }

  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  struct Binding {
    enum class State { Idle, Constructing, Injecting };
    TypeId contract;
    std::string id;
    std::shared_ptr<void> instance;           // the contract-typed object
    std::shared_ptr<IDisposable> disposable;  // the same object, when it is disposable
    std::function<void(Container&, Binding&)> create;  // empty for given instances
    bool implIsDisposable = false;
    bool registeredForDisposal = false;
    State state = State::Idle;
  };

  struct Key {
    TypeId contract;
    std::string_view id;  // views the Binding's own id
    friend bool operator<(const Key& pA, const Key& pB) {
      if (pA.contract != pB.contract) return pA.contract < pB.contract;
      return pA.id < pB.id;
    }
  };

  template <class TContract, class TImpl>
  std::unique_ptr<Binding> MakeSingle(std::string_view pId) {
    static_assert(std::is_convertible_v<TImpl*, TContract*>, "the implementation must implement the contract");
    static_assert(std::is_default_constructible_v<TImpl>,
                  "a single binding constructs TImpl without arguments; use Instantiate and BindInstance");
    auto binding = MakeBinding(TypeId::Of<TContract>(), pId);
    binding->implIsDisposable = std::is_convertible_v<TImpl*, IDisposable*>;
    binding->create = [](Container& pContainer, Binding& pBinding) {
      auto impl = std::make_shared<TImpl>();
      pBinding.instance = std::static_pointer_cast<void>(std::shared_ptr<TContract>(impl));
      if constexpr (std::is_convertible_v<TImpl*, IDisposable*>) pBinding.disposable = impl;
      pBinding.state = Binding::State::Injecting;
      pContainer.Inject(*impl);
    };
    return binding;
  }

  std::unique_ptr<Binding> MakeBinding(TypeId pContract, std::string_view pId);
  Binding& Register(std::unique_ptr<Binding> pBinding);
  void Unregister(Binding& pBinding);
  Binding* Find(TypeId pContract, std::string_view pId) const;
  std::shared_ptr<void> Obtain(Binding& pBinding);
  void RaiseBind(const Binding& pBinding);
  std::string CycleText(const Binding& pAgain) const;
  static std::string Describe(TypeId pContract, std::string_view pId);

  void CheckThread() const { assert(std::this_thread::get_id() == owner_ && "service container used off its thread"); }

  std::thread::id owner_;
  std::vector<std::unique_ptr<Binding>> bindings_;  // registration order
  std::map<Key, Binding*> index_;
  std::vector<Binding*> disposables_;  // disposal registration order
  std::vector<Binding*> creating_;     // the chain of objects being created
  std::shared_ptr<BindSubscription::Listeners> listeners_;
  bool checkCircular_ = true;
  bool disposed_ = false;
};

}  // namespace vyk::di
