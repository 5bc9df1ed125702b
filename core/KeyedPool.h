#pragma once
// KeyedPool<K,T>: one stack of spare elements per key.
//
// Elements are made from a key; a returned element is filed under the key that
// onReturnSort derives from the element itself (not necessarily the key that
// made it). An element already filed under its key is not filed twice, and an
// element whose derived key is absent (null) is dropped without any callback.
//
// createElement and onReturnSort are required before any Acquire,
// EnsureAllocated or Recycle; onBorrow and cleanUpElement default to doing
// nothing. No lock: main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/CollectionErrors.h"
#include "core/StackPool.h"

namespace vyk::library {

template <typename K, typename T, typename Hash = std::hash<K>>
class KeyedPool {
 public:
  using CreateFn = std::function<T(const K&)>;
  using SortFn = std::function<K(const T&)>;
  using ElementFn = std::function<void(const T&)>;

  static void NOOP(const T&) {}

  KeyedPool(CreateFn pCreateElement, SortFn pOnReturnSort, ElementFn pOnBorrow = {}, ElementFn pCleanUpElement = {}) {
    Init(std::move(pCreateElement), std::move(pOnReturnSort), std::move(pOnBorrow), std::move(pCleanUpElement));
  }
  virtual ~KeyedPool() = default;

  int32_t ElementsAvailable(const K& pKey) const {
    auto it = keyToValues.find(pKey);
    return it == keyToValues.end() ? 0 : static_cast<int32_t>(it->second.size());
  }

  T Acquire(const K& key) {
    RequireCallbacks();
    T element;
    auto it = keyToValues.find(key);
    if (it != keyToValues.end() && !it->second.empty()) {
      element = std::move(it->second.back());
      it->second.pop_back();
    } else {
      element = createElement(key);
    }
    onBorrow(element);
    return element;
  }

  // Always makes `count` new elements, whatever is already pooled.
  void EnsureAllocated(const K& key, int32_t count) {
    RequireCallbacks();
    for (int32_t i = 0; i < count; ++i) Recycle(createElement(key));
  }

  void Recycle(const T& pElement) {
    RequireCallbacks();
    const K key = onReturnSort(pElement);
    if (detail::IsNullElement(key)) return;
    auto& stack = keyToValues[key];
    if (std::find(stack.begin(), stack.end(), pElement) == stack.end()) stack.push_back(pElement);
  }

  // Destroys every element filed under the key; the empty stack stays.
  void ReleasePool(const K& poolKey) {
    auto it = keyToValues.find(poolKey);
    if (it == keyToValues.end()) return;
    ReleaseStack(it->second);
  }

  virtual void Dispose() {
    for (auto& [key, stack] : keyToValues) ReleaseStack(stack);
    keyToValues.clear();
  }

 protected:
  // For subclasses that set the callbacks later with Init.
  KeyedPool() : onBorrow(&KeyedPool::NOOP), cleanUpElement(&KeyedPool::NOOP) {}

  void Init(CreateFn pCreateElement, SortFn pOnReturnSort, ElementFn pOnBorrow, ElementFn pCleanUpElement) {
    createElement = std::move(pCreateElement);
    onReturnSort = std::move(pOnReturnSort);
    onBorrow = pOnBorrow ? std::move(pOnBorrow) : ElementFn(&KeyedPool::NOOP);
    cleanUpElement = pCleanUpElement ? std::move(pCleanUpElement) : ElementFn(&KeyedPool::NOOP);
  }

 private:
  void RequireCallbacks() const {
    if (!createElement || !onReturnSort) {
      throw InvalidOperationError("The keyed pool has no element callbacks; call Init first.");
    }
  }

  void ReleaseStack(std::vector<T>& pStack) {
    while (!pStack.empty()) {
      T element = std::move(pStack.back());
      pStack.pop_back();
      cleanUpElement(element);
    }
  }

  std::unordered_map<K, std::vector<T>, Hash> keyToValues;
  CreateFn createElement;
  SortFn onReturnSort;
  ElementFn onBorrow;
  ElementFn cleanUpElement;
};

}  // namespace vyk::library
