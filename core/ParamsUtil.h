#pragma once
// ParamsUtil::Array: the array made of its argument list, for passing a list of
// values where an array is wanted. ReadonlyAttribute and ScenesListAttribute
// mark settings for the editor and have no effect while the program runs.

#include <vector>

namespace vyk::library {

struct ParamsUtil {
  template <typename T, typename... Values>
  static std::vector<T> Array(Values&&... pValues) {
    return std::vector<T>{static_cast<T>(std::forward<Values>(pValues))...};
  }
};

struct ReadonlyAttribute {};

struct ScenesListAttribute {
  explicit ScenesListAttribute(bool pIncludeInactive = false) : includeInactive(pIncludeInactive) {}
  bool IncludeInactive() const { return includeInactive; }

 private:
  bool includeInactive;
};

}  // namespace vyk::library
