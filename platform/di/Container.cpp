/*
 * Keeps one object per pair of contract and id, creates it on first demand and disposes of the
 * registered ones in order. MakeBinding checks and builds a record, Register makes it findable,
 * and Resolve and TryResolve both go through Obtain, which runs the record's create function and
 * keeps the instance. Bindings under construction form a stack, creating_, from which cycles are
 * reported. Bind listeners live in a separately shared list, so subscription handles may outlive
 * the container. Dispose bars new bindings and creations but leaves existing instances resolvable.
 */
#include "platform/di/Container.h"

#include <algorithm>
#include <exception>

#include "log/Debug.h"

namespace vyk::di {

// --- bind listeners ----------------------------------------------------------

struct Container::BindSubscription::Listeners {
  struct Entry {
    uint64_t id;
    std::shared_ptr<BindListener> listener;
  };
  std::vector<Entry> entries;
  // Starts at 1 because 0 marks a handle without a listener. Ids are not reused, so a stale one
  // cannot match a later entry.
  uint64_t nextId = 1;

  bool Contains(uint64_t pId) const {
    return std::any_of(entries.begin(), entries.end(), [pId](const Entry& e) { return e.id == pId; });
  }
};

// The source is left with an empty list pointer and id 0, so its destructor cannot remove the
// listener that now belongs to this handle.
Container::BindSubscription::BindSubscription(BindSubscription&& pOther) noexcept
    : listeners_(std::move(pOther.listeners_)), id_(std::exchange(pOther.id_, 0)) {}

Container::BindSubscription& Container::BindSubscription::operator=(BindSubscription&& pOther) noexcept {
  if (this != &pOther) {
    // The listener held so far is removed first; otherwise it would stay subscribed with no handle
    // left to remove it.
    Reset();
    listeners_ = std::move(pOther.listeners_);
    id_ = std::exchange(pOther.id_, 0);
  }
  return *this;
}

Container::BindSubscription::~BindSubscription() { Reset(); }

void Container::BindSubscription::Reset() {
  // The handle does not keep the list alive: once the list is gone, lock gives null and only the
  // handle's own fields are cleared.
  if (auto listeners = listeners_.lock()) {
    auto& entries = listeners->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const Listeners::Entry& e) { return e.id == id_; }),
                  entries.end());
  }
  listeners_.reset();
  id_ = 0;
}

bool Container::BindSubscription::IsActive() const {
  auto listeners = listeners_.lock();
  return listeners && listeners->Contains(id_);
}

// --- container ---------------------------------------------------------------

Container::Container()
    : owner_(std::this_thread::get_id()), listeners_(std::make_shared<BindSubscription::Listeners>()) {}

Container::~Container() {
  try {
    Dispose();
  } catch (...) {
    // Dispose() has logged every failure; a destructor must not throw.
  }
}

std::string Container::Describe(TypeId pContract, std::string_view pId) {
  std::string text(pContract.DebugName());
  if (!pId.empty()) {
    text += " (id \"";
    text += pId;
    text += "\")";
  }
  return text;
}

// Refuses a pair that is already bound; the same contract may be bound again under another id. The
// record cannot be found until Register takes it, so dropping it before then leaves the container
// unchanged.
std::unique_ptr<Container::Binding> Container::MakeBinding(TypeId pContract, std::string_view pId) {
  CheckThread();
  if (disposed_) throw DiException("Cannot bind " + Describe(pContract, pId) + ": the container is disposed");
  if (Find(pContract, pId) != nullptr) {
    throw BindingException("Cannot bind " + Describe(pContract, pId) + " twice");
  }
  auto binding = std::make_unique<Binding>(Binding{pContract, std::string(pId), {}, {}, {}, false, false,
                                                   Binding::State::Idle});
  return binding;
}

// The index and disposables_ hold raw pointers to records. Each record has its own heap
// allocation, so those pointers stay valid when bindings_ grows.
Container::Binding& Container::Register(std::unique_ptr<Binding> pBinding) {
  Binding& added = *pBinding;
  bindings_.push_back(std::move(pBinding));
  index_.emplace(Key{added.contract, added.id}, &added);
  return added;
}

// The binding must be registered, because the last erase needs a found element. That erase
// destroys the record, so it comes after the steps that use its contract, id and address, and
// pBinding is dangling on return.
void Container::Unregister(Binding& pBinding) {
  index_.erase(Key{pBinding.contract, pBinding.id});
  disposables_.erase(std::remove(disposables_.begin(), disposables_.end(), &pBinding), disposables_.end());
  bindings_.erase(std::find_if(bindings_.begin(), bindings_.end(),
                               [&pBinding](const auto& b) { return b.get() == &pBinding; }));
}

Container::Binding* Container::Find(TypeId pContract, std::string_view pId) const {
  auto it = index_.find(Key{pContract, pId});
  return it == index_.end() ? nullptr : it->second;
}

bool Container::HasBinding(TypeId pContract, std::string_view pId) const {
  CheckThread();
  return Find(pContract, pId) != nullptr;
}

void Container::BindDisposable(TypeId pContract, std::string_view pId) {
  CheckThread();
  if (disposed_) throw DiException("Cannot register " + Describe(pContract, pId) + ": the container is disposed");
  Binding* binding = Find(pContract, pId);
  if (binding == nullptr) {
    throw BindingException("Cannot register " + Describe(pContract, pId) + " for disposal: it is not bound");
  }
  if (!binding->implIsDisposable) {
    throw BindingException("Cannot register " + Describe(pContract, pId) +
                           " for disposal: its object is not an IDisposable");
  }
  if (binding->registeredForDisposal) {
    throw BindingException(Describe(pContract, pId) + " is registered for disposal already");
  }
  binding->registeredForDisposal = true;
  disposables_.push_back(binding);
}

// Null means no binding or, with the circular check off, an object whose constructor is still
// running. A failure during creation is thrown, not turned into null.
std::shared_ptr<void> Container::TryResolve(TypeId pContract, std::string_view pId) {
  CheckThread();
  Binding* binding = Find(pContract, pId);
  if (binding == nullptr) return nullptr;
  return Obtain(*binding);
}

std::shared_ptr<void> Container::Resolve(TypeId pContract, std::string_view pId) {
  CheckThread();
  Binding* binding = Find(pContract, pId);
  if (binding == nullptr) throw ResolveException("No binding for " + Describe(pContract, pId));
  auto instance = Obtain(*binding);
  if (!instance) {
    // Only reachable with the check off, from inside the object's own constructor.
    throw CircularDependencyException(CycleText(*binding) + " (the object is still being constructed)");
  }
  return instance;
}

// Lists the whole creation stack and then the repeated binding. If C needs A, A needs B and B
// needs A, the path reads "C -> A -> B -> A", so entries that lead into the loop appear too.
std::string Container::CycleText(const Binding& pAgain) const {
  std::string text = "Circular dependency: ";
  for (const Binding* b : creating_) {
    text += Describe(b->contract, b->id);
    text += " -> ";
  }
  text += Describe(pAgain.contract, pAgain.id);
  return text;
}

std::shared_ptr<void> Container::Obtain(Binding& pBinding) {
  // A state other than Idle means the request came from inside this binding's own creation.
  if (pBinding.state != Binding::State::Idle) {
    if (checkCircular_) throw CircularDependencyException(CycleText(pBinding));
    return pBinding.instance;  // constructed and being injected, or null while constructing
  }
  // Stands before the disposed test so that an existing instance can still be resolved after
  // Dispose, while a lazy one can no longer be made.
  if (pBinding.instance || !pBinding.create) return pBinding.instance;
  if (disposed_) {
    throw DiException("Cannot create " + Describe(pBinding.contract, pBinding.id) +
                      ": the container is disposed");
  }

  pBinding.state = Binding::State::Constructing;
  creating_.push_back(&pBinding);
  try {
    // The function gets the container so that it can resolve what the object needs; that re-enters
    // Obtain and stacks those bindings above this one. It leaves its result in pBinding.instance.
    pBinding.create(*this, pBinding);
  } catch (...) {
    // Nothing half-made stays behind: a later resolution starts afresh.
    pBinding.instance.reset();
    pBinding.disposable.reset();
    pBinding.state = Binding::State::Idle;
    creating_.pop_back();
    throw;
  }
  pBinding.state = Binding::State::Idle;
  creating_.pop_back();
  return pBinding.instance;
}

Container::BindSubscription Container::SubscribeBind(BindListener pListener) {
  CheckThread();
  const uint64_t id = listeners_->nextId++;
  listeners_->entries.push_back({id, std::make_shared<BindListener>(std::move(pListener))});
  return BindSubscription(listeners_, id);
}

void Container::RaiseBind(const Binding& pBinding) {
  // A copy: listeners may bind (nested events), subscribe or unsubscribe while
  // being called; the id is copied so the payload does not depend on the binding.
  const auto snapshot = listeners_->entries;
  const std::string id = pBinding.id;
  const BindInfo info{pBinding.contract, id};
  // This extra reference keeps the list alive should a listener destroy the container; from here
  // on the loop uses no member.
  auto listeners = listeners_;
  for (const auto& entry : snapshot) {
    // A listener removed by an earlier one in this round is skipped. One added during the round is
    // not in the snapshot and hears only later binds.
    if (!listeners->Contains(entry.id)) continue;
    (*entry.listener)(info);
  }
}

void Container::Dispose() {
  CheckThread();
  if (disposed_) return;
  // Set before the loop so that a nested Dispose returns at once and BindDisposable cannot grow
  // disposables_ while it is being walked.
  disposed_ = true;
  // One failing object does not stop the others: each failure is logged, and the first is kept
  // here and rethrown after the loop.
  std::exception_ptr first;
  std::vector<const IDisposable*> done;
  for (Binding* binding : disposables_) {
    IDisposable* object = binding->disposable.get();
    if (object == nullptr) continue;  // a lazy single never created
    // An object registered under two contracts is disposed once, at its first position in the
    // list.
    if (std::find(done.begin(), done.end(), object) != done.end()) continue;
    done.push_back(object);
    try {
      object->Dispose();
    } catch (const std::exception& e) {
      Debug::LogError(DebugFilterConsts::UTILITY,
                      "Dispose of " + Describe(binding->contract, binding->id) + " failed: " + e.what());
      if (!first) first = std::current_exception();
    } catch (...) {
      Debug::LogError(DebugFilterConsts::UTILITY,
                      "Dispose of " + Describe(binding->contract, binding->id) + " failed");
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace vyk::di
