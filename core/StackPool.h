#pragma once
// StackPool<T>: spare objects of one kind kept on a stack for reuse.
//
// The owner gives a settings record with four callbacks (make, destroy,
// on-request, on-recycle) and a preallocation count. A request on an empty pool
// makes new objects (one, or PreallocationSize with DoubleOnInflation); every
// object put into the pool, new or returned, passes through OnRecycleCallback,
// the place to reset it.
//
// Guarantees:
// - Recycling an object that is already in the pool, a null object, or into an
//   uninitialised pool is ignored, and a null made by the allocation callback is
//   never pooled, so a double release never hands one object to
//   two owners.
// - A request on an uninitialised pool returns the empty value of T.
// - Dispose clears the pool (destroying the objects when a DeallocationFunction
//   is set) and clears the make and destroy callbacks of the shared settings
//   record, also for anyone else who holds it.
// - DoubleOnInflation with PreallocationSize below 1 grows by one object, never
//   fails on an empty pool.
//
// No lock: main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vyk::library {

namespace detail {
template <typename T>
bool IsNullElement(const T& pElement) {
  if constexpr (requires { pElement == nullptr; }) {
    return pElement == nullptr;
  } else {
    return false;
  }
}
}  // namespace detail

template <typename T>
class StackPool {
 public:
  struct Settings {
    int32_t PreallocationSize = 0;
    bool DoubleOnInflation = false;
    std::function<T()> AllocationFunction;
    std::function<void(T)> DeallocationFunction;
    std::function<void(T)> OnRequestCallback;
    std::function<void(T)> OnRecycleCallback;
  };

  StackPool(std::function<T()> pAllocator, int32_t pPreallocationCount, std::function<void(T)> pReset = {},
            std::function<void(T)> pDestructor = {}) {
    Init(std::move(pAllocator), pPreallocationCount, std::move(pReset), std::move(pDestructor));
  }
  explicit StackPool(std::shared_ptr<Settings> pSettings) { Init(std::move(pSettings)); }
  virtual ~StackPool() = default;

  StackPool(const StackPool&) = delete;
  StackPool& operator=(const StackPool&) = delete;

  int32_t ElementsAvailable() const { return pool ? static_cast<int32_t>(pool->size()) : 0; }
  bool IsInitialized() const { return pool.has_value(); }

  T RequestItem() {
    if (!pool || !settings) return T();
    if (pool->empty()) {
      const int32_t grow = settings->DoubleOnInflation ? std::max(settings->PreallocationSize, 1) : 1;
      Expand(grow);
    }
    if (pool->empty()) return T();  // the allocation callback is gone (disposed record)
    T element = std::move(pool->back());
    pool->pop_back();
    if (settings->OnRequestCallback) settings->OnRequestCallback(element);
    return element;
  }

  void RecycleItem(T pElement) {
    if (detail::IsNullElement(pElement) || !pool || !settings) return;
    if (std::find(pool->begin(), pool->end(), pElement) != pool->end()) return;
    if (settings->OnRecycleCallback) settings->OnRecycleCallback(pElement);
    pool->push_back(std::move(pElement));
  }

  void Expand(int32_t pCount) {
    if (!pool || !settings || !settings->AllocationFunction) return;
    for (int32_t i = 0; i < pCount; ++i) {
      T element = settings->AllocationFunction();
      if (detail::IsNullElement(element)) continue;  // nothing made (a template gone): never pooled
      if (settings->OnRecycleCallback) settings->OnRecycleCallback(element);
      pool->push_back(std::move(element));
    }
  }

  virtual void Clear() {
    if (!pool) return;
    if (settings && settings->DeallocationFunction) {
      while (!pool->empty()) {
        T element = std::move(pool->back());
        pool->pop_back();
        settings->DeallocationFunction(element);
      }
    }
    pool->clear();
  }

  void Dispose() { Dispose(true); }

 protected:
  // For subclasses: an uninitialised pool that calls Init itself.
  StackPool() = default;

  void Init(std::shared_ptr<Settings> pSettings) {
    settings = std::move(pSettings);
    pool.emplace();
    if (settings) Expand(settings->PreallocationSize);
  }

  void Init(std::function<T()> pAllocator, int32_t pPreallocationCount, std::function<void(T)> pReset,
            std::function<void(T)> pDestructor) {
    auto record = std::make_shared<Settings>();
    record->AllocationFunction = std::move(pAllocator);
    record->OnRecycleCallback = std::move(pReset);
    record->DeallocationFunction = std::move(pDestructor);
    record->PreallocationSize = pPreallocationCount;
    Init(std::move(record));
  }

  virtual void Dispose(bool pDisposing) {
    if (!pDisposing) return;
    Clear();
    pool.reset();
    if (settings) {
      settings->AllocationFunction = nullptr;
      settings->DeallocationFunction = nullptr;
    }
    settings.reset();
  }

  std::shared_ptr<Settings> settings;
  std::optional<std::vector<T>> pool;
};

}  // namespace vyk::library
