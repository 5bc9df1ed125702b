#pragma once
// IUserInfo: the identity of the local user as the user service publishes it (the player
// state builds the implementation; the core reads only these two members).

#include <cstdint>
#include <string>

namespace vyk::quillon {

class IUserInfo {
 public:
  virtual ~IUserInfo() = default;
  virtual int64_t Id() const = 0;
  virtual std::string Name() const = 0;
};

}  // namespace vyk::quillon
