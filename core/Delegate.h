#pragma once
// Delegate<R(Args...)>: a callable with identity, the one way the program passes listeners,
// callbacks and actions around.
//
// Identity (what operator== compares):
//   - made from an object and a member function: the object's address and the member
//     function. Two delegates made separately from the same object and method are equal and
//     hash equal, whether made from a raw pointer, a shared_ptr or a weak_ptr, so "remove
//     this listener" works with a freshly made delegate.
//   - made from a free function (or a captureless lambda converted to one): the function
//     pointer.
//   - made from any other function object (a lambda, a std::function...): the delegate
//     equals only itself and its copies; two lambdas with the same code are different.
//   - the empty delegate equals only other empty delegates.
//
// Lifetime:
//   - From(T*, method): the delegate does not own the object; the caller keeps it alive for as
//     long as the delegate may be invoked.
//   - From(std::shared_ptr<T>, method): the delegate keeps the object alive (as a C#
//     delegate keeps its target alive).
//   - FromWeak(std::weak_ptr<T>, method): the delegate does not keep the object alive; once it
//     is destroyed, invoking does nothing (and returns R{} when R is not void), and IsAlive()
//     is false. Use it for subscriptions that must not outlive their subscriber.
//   - a function object is moved into one shared holder when the delegate is made; copies
//     share it. A small function object that cannot tell its copies apart (trivially
//     copyable, callable as const, at most two words, not over-aligned) is kept inside the
//     delegate instead, and each call runs on a copy of it taken on the caller's stack, so
//     a call never depends on the delegate it was made through: the delegate may be moved,
//     overwritten or destroyed by the call itself. Such a delegate still equals only itself
//     and its copies, as the shared holder's do.
//
// Cost: copying is a few words plus, for shared function objects and owning targets, a
// reference count increment; making a delegate of a small function object allocates nothing.
// Invoking never allocates: it is one indirect call, plus the member-pointer
// call for From(object, &T::Method); From<&T::Method>(object) makes the same (equal)
// delegate with the method bound at compile time, for hot listeners.
//
// Ordering and hashing: operator< is a strict weak order consistent with operator== and
// std::hash<Delegate> agrees with it, so delegates can be keys of maps and sets.
//
//   struct Hud { void OnGold(int64_t amount); };
//   auto d = Delegate<void(int64_t)>::From(&hud, &Hud::OnGold);
//   d == Delegate<void(int64_t)>::From(&hud, &Hud::OnGold);   // true
//   d(250);

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "core/DelegateNames.h"

namespace vyk::library {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using result_type = R;

  // The empty delegate: invoking it throws std::bad_function_call.
  Delegate() noexcept = default;
  Delegate(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

  Delegate(const Delegate& pOther) noexcept {
    CopyFields(pOther);
    CopyLifeFrom(pOther);
  }
  Delegate(Delegate&& pOther) noexcept {
    CopyFields(pOther);
    MoveLifeFrom(pOther);
  }
  // The old target is released last, once this delegate holds the new one (the old target
  // may own the delegate being assigned from).
  Delegate& operator=(const Delegate& pOther) noexcept {
    if (this != &pOther) *this = Delegate(pOther);
    return *this;
  }
  Delegate& operator=(Delegate&& pOther) noexcept {
    if (this != &pOther) {
      std::shared_ptr<void> oldOwner;
      std::weak_ptr<void> oldWeak;
      if (life_kind_ == Life::Owner) oldOwner = std::move(life_.owner);
      if (life_kind_ == Life::Weak) oldWeak = std::move(life_.weak);
      ResetLife();
      CopyFields(pOther);
      MoveLifeFrom(pOther);
    }
    return *this;
  }
  ~Delegate() { ResetLife(); }

  // A free function; identity is the function pointer. A null pointer gives the empty delegate.
  Delegate(R (*function)(Args...)) noexcept {  // NOLINT(google-explicit-constructor)
    if (function != nullptr) {
      kind_ = Kind::Function;
      StoreMethod(function);
      invoke_ = &InvokeFunction;
      describe_ = &DescribeFunction;
    }
  }

  // Any other function object; identity is this delegate and its copies. A captureless lambda
  // converts to a function pointer only when asked explicitly (Delegate(+[]{...})).
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
  Delegate(F&& callable)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Callable), describe_(&DescribeCallable<std::remove_cvref_t<F>>) {
    using Stored = std::remove_cvref_t<F>;
    if constexpr (IsInlineCallable<Stored>()) {
      // The identity of an inline function object: a number no other delegate was made with,
      // kept where a shared holder keeps its address and copied with the object.
      inline_ = true;
      method_.fill(0);
      ::new (static_cast<void*>(method_.data())) Stored(std::forward<F>(callable));
      target_ = reinterpret_cast<void*>(NextSerial());
      invoke_ = &InvokeInlineCallable<Stored>;
    } else {
      SetOwner(std::make_shared<Stored>(std::forward<F>(callable)));
      target_ = life_.owner.get();
      invoke_ = &InvokeCallable<Stored>;
    }
  }

  // Object and member function, not owning the object. Throws std::invalid_argument for a
  // null object (a member function needs a target).
  template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>
  static Delegate From(T* object, M method) {
    if (object == nullptr) throw std::invalid_argument("Delegate target is null");
    if (method == nullptr) throw std::invalid_argument("Delegate method is null");
    Delegate d;
    d.kind_ = Kind::Member;
    d.target_ = const_cast<std::remove_const_t<T>*>(object);
    d.StoreMethod(method);
    d.invoke_ = &InvokeMember<T, M>;
    d.describe_ = &DescribeMember<T, M>;
    return d;
  }

  // The same delegate with the method fixed at compile time: equal to From(object, Method)
  // but invoked without the member-pointer indirection (From<&Hud::OnGold>(&hud)).
  template <auto Method, class T>
    requires std::is_member_function_pointer_v<decltype(Method)> &&
             std::is_invocable_r_v<R, decltype(Method), T*, Args...>
  static Delegate From(T* object) {
    Delegate d = From(object, Method);
    d.invoke_ = &InvokeFixedMember<T, Method>;
    d.describe_ = &DescribeFixedMember<T, Method>;
    return d;
  }
  template <auto Method, class T>
    requires std::is_member_function_pointer_v<decltype(Method)> &&
             std::is_invocable_r_v<R, decltype(Method), T*, Args...>
  static Delegate From(const std::shared_ptr<T>& object) {
    Delegate d = From<Method>(object.get());
    d.SetOwner(object);
    return d;
  }

  // Object and member function, keeping the object alive.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>
  static Delegate From(const std::shared_ptr<T>& object, M method) {
    Delegate d = From(object.get(), method);
    d.SetOwner(object);
    return d;
  }

  // Object and member function, not keeping the object alive; does nothing once it is gone.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>
  static Delegate FromWeak(const std::weak_ptr<T>& object, M method) {
    std::shared_ptr<T> locked = object.lock();
    Delegate d = From(locked.get(), method);
    d.SetWeak(object);
    d.invoke_ = &InvokeWeakMember<T, M>;
    return d;
  }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>
  static Delegate FromWeak(const std::shared_ptr<T>& object, M method) {
    return FromWeak(std::weak_ptr<T>(object), method);
  }

  // Invokes the callable. Throws std::bad_function_call when empty.
  R operator()(Args... args) const {
    if (invoke_ == nullptr) throw std::bad_function_call();
    return invoke_(*this, std::forward<Args>(args)...);
  }

  bool IsEmpty() const noexcept { return kind_ == Kind::Empty; }
  explicit operator bool() const noexcept { return kind_ != Kind::Empty; }

  // The object a member delegate calls, the function object of a callable delegate (this
  // copy's own, for one kept inside the delegate), or null for a free function and the empty
  // delegate.
  void* Target() const noexcept {
    return inline_ ? const_cast<unsigned char*>(method_.data()) : target_;
  }

  // False for a weak member delegate whose object is gone and for the empty delegate.
  bool IsAlive() const noexcept {
    if (kind_ == Kind::Empty) return false;
    return life_kind_ != Life::Weak || !life_.weak.expired();
  }

  // "<namespace>.<type>.<function>": the target's type (its run-time type when it is
  // polymorphic and alive) and the member's name; for a free function, the scope it is declared
  // in and its name; for a function object, its type and "operator()". The empty delegate
  // reads ".Empty.". Meant for diagnostics: it may look up the program's symbols.
  std::string Name() const {
    return describe_ != nullptr ? describe_(*this) : std::string(".Empty.");
  }

  // True for a delegate made from a member function.
  bool IsMember() const noexcept { return kind_ == Kind::Member; }

  // An inline function object compares by its serial (its bytes are the same in every copy).
  friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
    return a.kind_ == b.kind_ && a.inline_ == b.inline_ && a.target_ == b.target_ && a.method_ == b.method_;
  }
  friend bool operator!=(const Delegate& a, const Delegate& b) noexcept { return !(a == b); }
  friend bool operator<(const Delegate& a, const Delegate& b) noexcept {
    if (a.kind_ != b.kind_) return a.kind_ < b.kind_;
    if (a.inline_ != b.inline_) return a.inline_ < b.inline_;
    if (a.target_ != b.target_) return std::less<const void*>()(a.target_, b.target_);
    return std::memcmp(a.method_.data(), b.method_.data(), kMethodSize) < 0;
  }

  std::size_t Hash() const noexcept {
    std::size_t h = std::hash<const void*>()(target_) ^ (static_cast<std::size_t>(kind_) << 1);
    for (std::size_t i = 0; i < kMethodSize; i += sizeof(std::size_t)) {
      std::size_t word = 0;
      std::memcpy(&word, method_.data() + i, sizeof(word));
      h ^= word + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
  }

 private:
  enum class Kind : uint8_t { Empty, Function, Member, Callable };
  struct Probe {
    virtual ~Probe() = default;
    void Method();
  };
  // Member function pointers are at most two words on the supported ABIs.
  static constexpr std::size_t kMethodSize = 2 * sizeof(void*);
  static_assert(sizeof(void (Probe::*)()) <= kMethodSize);
  using Invoker = R (*)(const Delegate&, Args&&...);
  using Describer = std::string (*)(const Delegate&);

  // Kept in the method's bytes: copying it is copying bytes, destroying it is nothing, and
  // calling a copy is calling the original, so no holder needs to be shared.
  template <class F>
  static constexpr bool IsInlineCallable() {
    return sizeof(F) <= kMethodSize && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F> &&
           std::is_invocable_r_v<R, const F&, Args...>;
  }
  static uintptr_t NextSerial() noexcept {
    static std::atomic<uintptr_t> serials{0};
    return serials.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  template <class M>
  void StoreMethod(M method) noexcept {
    static_assert(sizeof(M) <= kMethodSize && std::is_trivially_copyable_v<M>);
    method_.fill(0);
    std::memcpy(method_.data(), &method, sizeof(M));
  }
  template <class M>
  M LoadMethod() const noexcept {
    M method;
    std::memcpy(&method, method_.data(), sizeof(M));
    return method;
  }

  static R InvokeFunction(const Delegate& d, Args&&... args) {
    return d.LoadMethod<R (*)(Args...)>()(std::forward<Args>(args)...);
  }
  template <class F>
  static R InvokeCallable(const Delegate& d, Args&&... args) {
    F& callable = *static_cast<F*>(d.target_);
    if constexpr (std::is_void_v<R>) {
      std::invoke(callable, std::forward<Args>(args)...);
    } else {
      return std::invoke(callable, std::forward<Args>(args)...);
    }
  }
  // The call runs on a stack copy: the delegate may be overwritten during it.
  template <class F>
  static R InvokeInlineCallable(const Delegate& d, Args&&... args) {
    const F callable = *std::launder(reinterpret_cast<const F*>(d.method_.data()));
    if constexpr (std::is_void_v<R>) {
      std::invoke(callable, std::forward<Args>(args)...);
    } else {
      return std::invoke(callable, std::forward<Args>(args)...);
    }
  }
  template <class T, class M>
  static R InvokeMember(const Delegate& d, Args&&... args) {
    T* object = static_cast<T*>(d.target_);
    if constexpr (std::is_void_v<R>) {
      std::invoke(d.LoadMethod<M>(), object, std::forward<Args>(args)...);
    } else {
      return std::invoke(d.LoadMethod<M>(), object, std::forward<Args>(args)...);
    }
  }
  template <class T, auto Method>
  static R InvokeFixedMember(const Delegate& d, Args&&... args) {
    T* object = static_cast<T*>(d.target_);
    if constexpr (std::is_void_v<R>) {
      (object->*Method)(std::forward<Args>(args)...);
    } else {
      return (object->*Method)(std::forward<Args>(args)...);
    }
  }
  template <class T, class M>
  static R InvokeWeakMember(const Delegate& d, Args&&... args) {
    std::shared_ptr<void> alive = d.life_.weak.lock();
    if (!alive) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return InvokeMember<T, M>(d, std::forward<Args>(args)...);
  }

  static std::string DescribeFunction(const Delegate& d) {
    const void* address = nullptr;
    std::memcpy(&address, d.method_.data(), sizeof(address));
    return delegatenames::ForFunctionAt(address);
  }
  template <class F>
  static std::string DescribeCallable(const Delegate&) {
    return delegatenames::ForMember(delegatenames::TypeName(typeid(F)), "operator()");
  }
  template <class T>
  static std::string TargetTypeName(const Delegate& d) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (d.IsAlive()) return delegatenames::TypeName(typeid(*static_cast<T*>(d.target_)));
    }
    return delegatenames::TypeName(typeid(T));
  }
  template <class T, class M>
  static std::string DescribeMember(const Delegate& d) {
    const void* object = d.IsAlive() ? static_cast<const void*>(static_cast<T*>(d.target_)) : nullptr;
    return delegatenames::ForMember(TargetTypeName<T>(d), delegatenames::MemberFunctionName(d.method_.data(), object));
  }
  template <class T, auto Method>
  static std::string DescribeFixedMember(const Delegate& d) {
    return delegatenames::ForMember(TargetTypeName<T>(d),
                                    delegatenames::FixedMemberName(delegatenames::Signature<Method>()));
  }

  // What keeps the target alive: nothing, a shared owner, or a weak reference (exclusive).
  enum class Life : uint8_t { None, Owner, Weak };
  union LifeStorage {
    LifeStorage() noexcept {}
    ~LifeStorage() {}
    std::shared_ptr<void> owner;
    std::weak_ptr<void> weak;
  };

  void SetOwner(std::shared_ptr<void> pOwner) noexcept {
    ResetLife();
    ::new (&life_.owner) std::shared_ptr<void>(std::move(pOwner));
    life_kind_ = Life::Owner;
  }
  void SetWeak(std::weak_ptr<void> pWeak) noexcept {
    ResetLife();
    ::new (&life_.weak) std::weak_ptr<void>(std::move(pWeak));
    life_kind_ = Life::Weak;
  }
  void ResetLife() noexcept {
    if (life_kind_ == Life::Owner) life_.owner.~shared_ptr();
    if (life_kind_ == Life::Weak) life_.weak.~weak_ptr();
    life_kind_ = Life::None;
  }
  void CopyLifeFrom(const Delegate& pOther) noexcept {
    if (pOther.life_kind_ == Life::Owner) SetOwner(pOther.life_.owner);
    if (pOther.life_kind_ == Life::Weak) SetWeak(pOther.life_.weak);
  }
  void MoveLifeFrom(Delegate& pOther) noexcept {
    if (pOther.life_kind_ == Life::Owner) SetOwner(std::move(pOther.life_.owner));
    if (pOther.life_kind_ == Life::Weak) SetWeak(std::move(pOther.life_.weak));
    pOther.ResetLife();
  }
  void CopyFields(const Delegate& pOther) noexcept {
    kind_ = pOther.kind_;
    inline_ = pOther.inline_;
    target_ = pOther.target_;
    method_ = pOther.method_;
    invoke_ = pOther.invoke_;
    describe_ = pOther.describe_;
  }

  Kind kind_ = Kind::Empty;
  Life life_kind_ = Life::None;
  bool inline_ = false;
  void* target_ = nullptr;
  // The member or free function; for an inline function object, the object itself.
  alignas(void*) std::array<unsigned char, kMethodSize> method_{};
  Invoker invoke_ = nullptr;
  Describer describe_ = nullptr;
  LifeStorage life_;
};

}  // namespace vyk::library

static_assert(sizeof(vyk::library::Delegate<void()>) <= 8 * sizeof(void*));

template <class R, class... Args>
struct std::hash<vyk::library::Delegate<R(Args...)>> {
  std::size_t operator()(const vyk::library::Delegate<R(Args...)>& d) const noexcept {
    return d.Hash();
  }
};
