#pragma once
// IUIModelContext: the least of the UI data binding's model context that the core library
// writes into: a key/value store whose bound views show the value stored under their key.
// The UI data binding's model context base implements it.
//
// Key search: SearchWithKey finds the value stored under a key. With the recursive search
// off it looks at the key itself (or a "/" path of nested dictionaries); with it on it also
// walks the nested dictionaries depth first, in insertion order. The value is handed out as
// it is stored; callers convert it (Value::TryConvertTo). The default implementation finds
// nothing, for contexts that only take values; so do the defaults of the clearing operations
// and of BlackboardStore.
//
// UIDisplayConversions: the UI data binding's conversions of objects to display form, which
// that subsystem installs at start-up: one object to a string-to-object dictionary, a list or
// array of objects to a list of such dictionaries. Until they are installed, a conversion
// gives null.
//
// Main thread only.

#include <functional>
#include <string>

#include "core/Value.h"

namespace vyk::library {

class IUIModelContext {
 public:
  virtual ~IUIModelContext() = default;
  // Stores pValue under pKey, so the views bound to that key show it.
  virtual void SetValue(const std::string& pKey, const Value& pValue) = 0;
  // True with the found value in pReturn; false with null in pReturn.
  virtual bool SearchWithKey(const std::string& pKey, Value& pReturn, bool allowRecursiveSearch) {
    (void)pKey;
    (void)allowRecursiveSearch;
    pReturn = Value();
    return false;
  }
  // Removes the key (its views see it gone); nothing for a key it does not hold.
  virtual void ClearValue(const std::string& pKey) { (void)pKey; }
  // Removes every key at once.
  virtual void ClearValues() {}
  // The live string-to-object store itself (not a copy); null for a context without one.
  virtual ValueDictionaryPtr BlackboardStore() { return nullptr; }
  // The object the context shows (its "Context" entry); null for a context without one.
  virtual Value GetContextData() { return Value(); }
};

struct UIDisplayConversions {
  static inline std::function<ValueDictionaryPtr(const Value& pObject)> ToDisplayableTypeGeneric;
  static inline std::function<ValueListPtr(const Value& pObjects)> ToDisplayableTypeListGeneric;
};

}  // namespace vyk::library
