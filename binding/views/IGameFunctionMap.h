#pragma once
// IGameFunctionMap: the named-action table as the UI data binding reaches it (the named
// actions sit above this library and implement it). Call runs the action of a reference
// string "Name(arg1,arg2)": split at "(", ")" and ",", empty parts dropped, the first part the
// action's name, the others its arguments; an unknown name does nothing.
//
// Main thread only.

#include <string>

namespace vyk::quillon {

class IGameFunctionMap {
 public:
  virtual ~IGameFunctionMap() = default;
  virtual void Call(const std::string& pReference) = 0;
};

}  // namespace vyk::quillon
