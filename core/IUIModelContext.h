#pragma once
// IUIModelContext: the least of the UI data binding's model context that the core library
// writes into: a key/value store whose bound views show the value stored under their key.
// The UI data binding's model context base implements it.
//
// Main thread only.

#include <string>

#include "core/Value.h"

namespace vyk::library {

class IUIModelContext {
 public:
  virtual ~IUIModelContext() = default;
  // Stores pValue under pKey, so the views bound to that key show it.
  virtual void SetValue(const std::string& pKey, const Value& pValue) = 0;
};

}  // namespace vyk::library
