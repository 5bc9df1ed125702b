#pragma once
// DisplayPackageData: the presentation of one game entity, a set of named
// text attributes ("LocNameReference", "Icon", "RarityColor", ...). A fresh
// package has an empty `contents` map; an attribute whose text is absent is
// kept as such, and reads as absent.

#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "data/RecordTypes.h"

namespace vyk::quillon::data {

struct DisplayPackageData {
  Map<std::string, Text> contents;

  bool HasKey(std::string_view pKey) const {
    auto found = contents.find(pKey);
    return found != contents.end() && found->second.has_value();
  }
  // The value of a key, none when absent.
  std::optional<std::string> operator[](std::string_view pKey) const {
    auto found = contents.find(pKey);
    return found == contents.end() ? std::nullopt : found->second;
  }
  std::string Get(std::string_view pKey, std::string_view pDefaultValue = {}) const {
    auto found = contents.find(pKey);
    return found != contents.end() && found->second ? *found->second : std::string(pDefaultValue);
  }
  bool TryGet(std::string_view pKey, std::string& pOutput) const {
    auto found = contents.find(pKey);
    if (found == contents.end() || !found->second) return false;
    pOutput = *found->second;
    return true;
  }
  // The contents themselves (a view, not a copy).
  const Map<std::string, Text>& GetContents() const { return contents; }
};

// A package as a member of a record's display dictionary: its contents as a text dictionary
// (absent texts empty).
inline library::Value ToMemberValueOf(const DisplayPackageData& pPackage) {
  auto contents = std::make_shared<library::StringDictionary>();
  contents->reserve(pPackage.contents.size());
  for (const auto& [key, value] : pPackage.contents) contents->insert_or_assign(key, value.value_or(std::string()));
  return library::Value(std::move(contents));
}

}  // namespace vyk::quillon::data
