#pragma once
// NamedValues<T>: values of one kind kept by name (material and shader values). Writing a name
// already held allocates nothing, so values written every frame cost no allocation.
//
// Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vyk::engine {

template <class T>
class NamedValues {
 public:
  void Set(std::string_view pName, T pValue) {
    if (auto found = values.find(pName); found != values.end()) {
      found->second = pValue;
    } else {
      values.emplace(std::string(pName), pValue);
    }
  }
  std::optional<T> Get(std::string_view pName) const {
    auto found = values.find(pName);
    return found == values.end() ? std::nullopt : std::optional<T>(found->second);
  }
  bool empty() const { return values.empty(); }
  void clear() { values.clear(); }

 private:
  std::map<std::string, T, std::less<>> values;
};

}  // namespace vyk::engine
