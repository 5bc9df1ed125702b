#pragma once
// StrictReferenceHash: the reference hash (data/StringUtil.h) of a name that must name
// something: a name that hashes to 0 (the empty name) is refused, since 0 means "no reference".
// Every look-up of game data by a hashed name and every id made from a reference use it.
//
// Any thread.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/StringUtil.h"

namespace vyk::quillon {

class ReferenceHashError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

inline int32_t StrictReferenceHash(std::string_view pName) {
  const int32_t hash = StringUtil::GetStringHash(pName);
  if (hash == 0) {
    throw ReferenceHashError("GetStringHash just hashed something to 0! This can't happen, we use it as a default. "
                             "Thing hashed: [" + std::string(pName) +
                             "] if this is empty, we cannot use it as an ID, give it a name!");
  }
  return hash;
}

}  // namespace vyk::quillon
