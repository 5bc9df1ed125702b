#pragma once
// What a model context hands a per-key callback when it delivers a changed key: whether the
// key has a value (Modified) or not any more (NonExistent), and the value. Also the modes of
// the context's key search.
//
// Main thread only.

#include <cstdint>

#include "core/Delegate.h"
#include "core/Value.h"

namespace vyk::quillon {

enum class UpdateValueEventType : int32_t {
  NonExistent = 0,  // the key has no value any more
  Modified = 1,     // the key has a new value
};

enum class KeySearchType : int32_t {
  Default = 0,    // the key exactly, in one dictionary
  Path = 1,       // the key as a "/" path of nested dictionaries
  Recursive = 2,  // the first entry of that key, depth first in enumeration order
  Smart = 3,      // Default, then Path, then Recursive
};

struct BlackboardValueEventData {
  UpdateValueEventType eventType = UpdateValueEventType::NonExistent;
  library::Value value;  // null for NonExistent

  static BlackboardValueEventData Modified(library::Value pValue) {
    return {UpdateValueEventType::Modified, std::move(pValue)};
  }
  static BlackboardValueEventData NonExistent() { return {}; }

  // The value converted to T (Value::TryConvertTo); false with T's default when it does not
  // convert.
  template <class T>
  bool UnBoxValueAs(T& pResult) const {
    return value.TryConvertTo(pResult);
  }
};

using ContextKeyChangedCallback = library::Delegate<void(const BlackboardValueEventData&)>;

}  // namespace vyk::quillon
