#pragma once
// KeyValuePair<K1,K2,TValue>: two keys and a value, fixed at construction.
//
// The element type of the two-key dictionary's enumeration and of other
// two-keyed listings. A value type; it has no equality or text form of its own.

#include <utility>

namespace vyk::library {

template <typename K1, typename K2, typename TValue>
class KeyValuePair {
 public:
  KeyValuePair(K1 pKey1, K2 pKey2, TValue pValue)
      : key1(std::move(pKey1)), key2(std::move(pKey2)), value(std::move(pValue)) {}

  const K1& Key1() const { return key1; }
  const K2& Key2() const { return key2; }
  const TValue& Value() const { return value; }

 private:
  K1 key1;
  K2 key2;
  TValue value;
};

}  // namespace vyk::library
