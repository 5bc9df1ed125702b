#pragma once
// IUserInfo: the identity of the local user as the user service publishes it (the player
// state builds the implementation, player/UserInfo.h).
//
//   Id / Name / Avatar      game account id, player name, commander appearance id
//   VYKId                   account platform id; 0 until a platform login reports one
//   IsSocialAccountBound    whether the social account type is bound
//   GetBoundAccountTypes    a new list of the bound types, in the order first bound
//   SetBoundAccount         appends a type not yet bound; a bound one keeps its place

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon {

using SocialAccountTypes = sdk::SocialAccountTypes;

class IUserInfo {
 public:
  virtual ~IUserInfo() = default;
  virtual int64_t Id() const = 0;
  virtual std::string Name() const = 0;
  virtual int32_t Avatar() const = 0;
  virtual int64_t VYKId() const = 0;
  virtual bool IsSocialAccountBound(SocialAccountTypes pType) const = 0;
  virtual std::vector<SocialAccountTypes> GetBoundAccountTypes() const = 0;
  virtual void SetBoundAccount(SocialAccountTypes pType) = 0;
};

}  // namespace vyk::quillon
