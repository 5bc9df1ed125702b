#pragma once
// Tag: a small name and value pair. Equal when both strings are equal
// (ordinal); an absent string equals only another absent string.

#include <optional>
#include <string>

namespace vyk::library {

struct Tag {
  std::optional<std::string> Name;
  std::optional<std::string> Value;

  Tag() = default;
  Tag(std::optional<std::string> pName, std::optional<std::string> pValue)
      : Name(std::move(pName)), Value(std::move(pValue)) {}

  bool Equals(const Tag& pOther) const { return Value == pOther.Value && Name == pOther.Name; }
  friend bool operator==(const Tag& a, const Tag& b) { return a.Equals(b); }

  // "[Tag: Name={0}, Value={1}]"; an absent string is written as nothing.
  std::string ToString() const {
    return "[Tag: Name=" + Name.value_or("") + ", Value=" + Value.value_or("") + "]";
  }
};

}  // namespace vyk::library
